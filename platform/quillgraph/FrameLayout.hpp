// The parts of a rendering around the graphics area, measured: the texts of
// the title, labels and tick labels as they are printed, and the gutter left
// of the frame. Rendering and width fitting share it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/quillgraph/PlotFrame.hpp"

namespace quillgraph::detail {

struct FrameLayout {
  std::size_t margin = 0, padding = 0;
  bool compact = false, compact_labels = false;
  std::string title, xlabel, ylabel;             // made printable
  std::string y_top, y_bottom, x_left, x_right;  // tick labels, empty without labels
  std::vector<std::string> row_labels;           // made printable; in place of y_top, y_bottom
  bool ylabel_beside = false;                    // left of the middle row, not above the axis
  std::size_t ylabel_width = 0;                  // columns it takes there, with its space
  std::size_t gutter = 0;                        // columns left of the frame
};

// `ascii_graphics`: the graphics area is plain ASCII, so the tick labels are too.
FrameLayout frame_layout(const PlotFrame& frame, bool ascii_graphics);

// The fewest columns of the frame (graphics and its two border columns) that
// the title, the x label and the x tick labels need.
std::size_t frame_columns_needed(const FrameLayout& layout);

}  // namespace quillgraph::detail
