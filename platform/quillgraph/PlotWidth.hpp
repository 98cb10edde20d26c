// The width of a new plot: a number of columns of its graphics area, or
// `auto`, which fits the whole rendering into the terminal when the plot is
// built (see FitWidth.hpp).
//
//   KEYWORDS.width.set("auto"_sym);        // every new plot fits the terminal
//   lineplot(xs, ys, {{"width", "auto"_sym}});
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <utility>

#include "contract/Symbol.hpp"

namespace quillgraph {

class PlotWidth {
 public:
  template <std::integral I>
    requires(!std::same_as<I, bool>)
  constexpr PlotWidth(I columns) noexcept  // implicit: a number is a width
      : columns_(std::cmp_greater(columns, std::numeric_limits<std::int64_t>::max())
                     ? std::numeric_limits<std::int64_t>::max()
                     : static_cast<std::int64_t>(columns)) {}
  // Only the symbol `auto`; any other is an error naming it.
  PlotWidth(const Symbol& s);  // implicit, so that KEYWORDS.width.set("auto"_sym) reads well

  static PlotWidth fit_terminal() { return PlotWidth(Symbol("auto")); }

  bool fits_terminal() const noexcept { return fit_; }
  // The number of columns (0 for `auto`); checked where a plot is made.
  std::int64_t columns() const noexcept { return columns_; }

  friend bool operator==(const PlotWidth&, const PlotWidth&) = default;

 private:
  std::int64_t columns_ = 0;
  bool fit_ = false;
};

}  // namespace quillgraph
