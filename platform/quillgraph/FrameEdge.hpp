// Where a plot's frame starts in its rendering, so that plots laid out one
// above the other can share a left edge (PlotFrame::set_min_gutter).
#pragma once

#include <cstddef>

#include "platform/quillgraph/Graphics.hpp"
#include "platform/quillgraph/PlotFrame.hpp"

namespace quillgraph {

// The columns left of the frame that the plot's labels, tick labels, margin
// and padding take under its current settings; a minimum set on the plot is
// not counted.
std::size_t label_gutter(const PlotFrame& frame, const Graphics& graphics);

// The fewest columns the plot's frame and what stands right of its gutter (a
// heatmap's key) can be fitted into: its title, x label and x tick labels, at
// one column of graphics at least.
std::size_t fewest_frame_columns(const PlotFrame& frame, const Graphics& graphics);

}  // namespace quillgraph
