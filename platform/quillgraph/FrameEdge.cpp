#include "platform/quillgraph/FrameEdge.hpp"

#include "platform/quillgraph/FrameLayout.hpp"

namespace quillgraph {

std::size_t label_gutter(const PlotFrame& frame, const Graphics& graphics) {
  return detail::frame_layout(frame, graphics.ascii_only(), graphics.columns(), graphics.rows()).label_gutter;
}

}  // namespace quillgraph
