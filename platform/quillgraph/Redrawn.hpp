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

// `config` made to draw a plot again in place of `now`, fitted to `columns`:
// with the settings cells and the gutter that `now` has, which the fit counts.
void refit_config(PlotConfig& config, const PlotFrame& now, const OutputColumns& columns);

// A redraw for fitting other columns: `draw` makes the plot again, in place
// of the one given, for the columns (see refit_config).
std::shared_ptr<const WidthRedraw> redraw_with(
    std::function<Plot<Canvas>(const PlotFrame& now, const OutputColumns& columns)> draw);

}  // namespace quillgraph::detail
