/*
 * Answers layout questions about a frame by measuring it afresh with frame_layout and picking out
 * the figure needed.
 */
#include "platform/quillgraph/FrameEdge.hpp"

#include "platform/quillgraph/FrameLayout.hpp"
#include "platform/quillgraph/HeatmapGraphics.hpp"

namespace quillgraph {

std::size_t label_gutter(const PlotFrame& frame, const Graphics& graphics) {
  return detail::frame_layout(frame, graphics.ascii_only(), graphics.columns(), graphics.rows()).label_gutter;
}

std::size_t fewest_frame_columns(const PlotFrame& frame, const Graphics& graphics) {
  const auto* heatmap = dynamic_cast<const HeatmapGraphics*>(&graphics);
  // Zero columns are passed because the width is still open; the x tick need is measured from the
  // axis limits instead.
  return detail::frame_columns_needed(detail::frame_layout(frame, graphics.ascii_only(), 0, graphics.rows())) +
         (heatmap ? heatmap->key_columns() : 0);
}

}  // namespace quillgraph
