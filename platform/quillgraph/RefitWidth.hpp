// A canvas plot fitted again, after it was drawn, into a number of columns:
// its canvas resampled to the graphics width that fits its whole rendering
// with the labels it has now, as width `auto` fits a new plot (an image plot
// has its picture scaled down instead). A legend that
// does not fit beside it goes below. Grids fit their plots into their columns'
// shares this way.
#pragma once

#include <concepts>

#include "platform/quillgraph/Canvas.hpp"
#include "platform/quillgraph/FrameAttachments.hpp"
#include "platform/quillgraph/HeatmapGraphics.hpp"
#include "platform/quillgraph/ImageGraphics.hpp"
#include "platform/quillgraph/Plot.hpp"
#include "platform/quillgraph/Redrawn.hpp"
#include "platform/quillgraph/TerminalSize.hpp"

namespace quillgraph {

namespace detail {
void refit_canvas(PlotFrame& frame, Canvas& canvas, const OutputColumns& output);
void refit_image(PlotFrame& frame, ImageGraphics& image, const OutputColumns& output);
void refit_heatmap(PlotFrame& frame, HeatmapGraphics& heatmap, const OutputColumns& output);
}  // namespace detail

// Throws std::invalid_argument naming the columns when even the labels do not fit.
template <std::derived_from<Canvas> C>
void refit_width(Plot<C>& plot, const OutputColumns& output) {
  // Bars and boxes are drawn again at the width: resampled, the values
  // written at the bars' ends would be cut and the boxes' edges blurred.
  if constexpr (std::same_as<C, Canvas>)
    if (const auto redraw = detail::width_redraw(plot)) return (*redraw)(plot, output);
  detail::refit_canvas(plot, plot.graphics(), output);
}
// An image plot is only ever made narrower, its rows in proportion.
inline void refit_width(Plot<ImageGraphics>& plot, const OutputColumns& output) {
  detail::refit_image(plot, plot.graphics(), output);
}
// A heatmap's cells are merged into fewer columns, each the mean of those it covers; its key stays.
inline void refit_width(Plot<HeatmapGraphics>& plot, const OutputColumns& output) {
  detail::refit_heatmap(plot, plot.graphics(), output);
}

}  // namespace quillgraph
