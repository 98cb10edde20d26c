// A plot drawn again in place of another: what the caller set on the old one
// (the four settings cells, the axis units, the gutter asked for) carries over.
#pragma once

#include <functional>
#include <memory>

#include "platform/quillgraph/Plot.hpp"

namespace quillgraph {

struct WidthRedraw : std::function<void(Plot<Canvas>& plot, const OutputColumns& columns)> {
  using function::function;
};

}  // namespace quillgraph

namespace quillgraph::detail {

void replace_plot(Plot<Canvas>& plot, Plot<Canvas> next);

// A redraw for fitting other columns: `draw` makes the plot again for the columns.
std::shared_ptr<const WidthRedraw> redraw_with(std::function<Plot<Canvas>(const OutputColumns&)> draw);

}  // namespace quillgraph::detail
