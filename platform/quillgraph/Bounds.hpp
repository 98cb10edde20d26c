// The bounds of every size a plot is made of, in one place. Options, the
// plot's settings cells and the process-wide defaults of the same name all
// refuse a value outside them, with the same message.
//
//   name                                    from   to     unit
//   width, KEYWORDS.width, DEFAULT_WIDTH    1      4096   columns of the graphics area
//   height, KEYWORDS.height                 1      4096   rows of the graphics area
//   margin (option and cell)                0      256    columns left of the plot
//   padding (option and cell)               0      256    columns between tick labels and border
//
// A function plotted over sample points that are not in increasing order
// keeps its values until the limits are known: at most max_stored_samples of
// them. Over increasing points (what an interval's range gives) it keeps only
// a summary for each pixel column, whatever the number of points.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quillgraph {

struct Bounds {
  std::int64_t min, max;
};

inline constexpr Bounds width_bounds{1, 4096};
inline constexpr Bounds height_bounds{1, 4096};
inline constexpr Bounds margin_bounds{0, 256};
inline constexpr Bounds padding_bounds{0, 256};

inline constexpr std::size_t max_stored_samples = std::size_t{1} << 25;

// `value` when it lies within `b`; otherwise an std::invalid_argument
// "<what> must be from <min> to <max>, got <value>".
std::int64_t check_bounds(std::string_view what, std::int64_t value, Bounds b);

}  // namespace quillgraph
