// The parts of a rendering around the graphics area, measured: the texts of
// the title, labels and tick labels as they are printed, and the gutter left
// of the frame. Rendering and width fitting share it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/quillgraph/PlotFrame.hpp"
#include "platform/quillgraph/Ticks.hpp"

namespace quillgraph::detail {

struct FrameLayout {
  std::size_t margin = 0, padding = 0;
  bool compact = false, compact_labels = false;
  std::string title, xlabel, ylabel;             // made printable
  std::string y_top, y_bottom, x_left, x_right;  // limit labels, empty without labels or with ticks
  // Ticks between the limits, when the axis has them instead of limit labels.
  bool x_ticked = false, y_ticked = false;
  std::vector<Tick> x_ticks, y_ticks;
  std::size_t x_tick_need = 0;  // columns the widest x tick label needs
  std::vector<std::string> row_labels;  // made printable; in place of y_top, y_bottom and y ticks
  bool ylabel_beside = false;                    // left of the middle row, not above the axis
  std::size_t ylabel_width = 0;                  // columns it takes there, with its space
  std::size_t label_gutter = 0;                  // columns left of the frame that the labels need
  std::size_t gutter = 0;                        // columns left of the frame: at least the plot's min_gutter
};

// `ascii_graphics`: the graphics area is plain ASCII, so the tick labels are
// too. The x ticks need the graphics columns; 0 while they are not known.
FrameLayout frame_layout(const PlotFrame& frame, bool ascii_graphics, std::size_t columns, std::size_t rows);

// The fewest columns of the frame (graphics and its two border columns) that
// the title, the x label and the x tick labels need.
std::size_t frame_columns_needed(const FrameLayout& layout);

}  // namespace quillgraph::detail
