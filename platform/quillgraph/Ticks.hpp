// Ticks between the limits of an axis: the options `xticks` and `yticks`.
//
//   :limits  a label at each limit and no marks (the library's default)
//   :auto    round values (Heckbert's nice numbers), as many as fit without
//            crowding their labels; powers of ten on a log axis, calendar
//            steps on a time axis
//   n        about n round values
//   values   ticks at exactly these values (those within the limits)
//
// Each tick is a mark on the border and a label beside it; a label that
// would overlap the one before it is left out, its mark stays.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/quillgraph/PlotFrame.hpp"
#include "platform/quillgraph/PlotOptions.hpp"
#include "platform/quillgraph/TickOption.hpp"

namespace quillgraph {

struct Tick {
  std::size_t cell = 0;   // the column (0 at the left) or row (0 at the top) of the graphics area
  std::string label;      // empty: a mark whose label did not fit
  std::size_t start = 0;  // x axis: the frame column (0 is the left border) where the label begins
};

// The ticks of `axis` over `cells` columns (horizontal) or rows (vertical),
// sorted by cell. None for :limits. Never more than the cells.
std::vector<Tick> axis_ticks(const Axis& axis, AxisFormat format, const TickOption& asked, std::size_t cells,
                             bool vertical, bool unicode_exponent);

namespace detail {

// The cell of a value of the axis (in data units).
double axis_position(const Axis& axis, double value, std::size_t cells) noexcept;

// Ticks at `values` (ascending, within the axis) labelled `labels`. With
// `must_fit`, nothing when two labels would come closer than `gap` (columns
// between x labels, rows between y labels); otherwise such labels are left
// out. A horizontal label is centred on its mark and kept inside the frame.
std::optional<std::vector<Tick>> place_ticks(const Axis& axis, const std::vector<double>& values,
                                             std::vector<std::string> labels, std::size_t cells, bool vertical,
                                             std::size_t gap, bool must_fit);

}  // namespace detail
}  // namespace quillgraph
