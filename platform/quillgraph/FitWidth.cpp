/*
 * Turns a plot's configured width, or the output's columns less everything around the graphics,
 * into a graphics width.
 */
#include "platform/quillgraph/FitWidth.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/quillgraph/CanvasKinds.hpp"
#include "platform/quillgraph/FrameLayout.hpp"

namespace quillgraph::detail {

std::size_t fit_width(const PlotFrame& frame, bool ascii_graphics, const OutputColumns& output, std::size_t rows) {
  const FrameLayout layout = frame_layout(frame, ascii_graphics, 0, rows);
  const std::size_t need = layout.gutter + frame_columns_needed(layout);
  if (output.columns < need)
    throw std::invalid_argument(output.asked + ": " + output.source + " has " + std::to_string(output.columns) +
                                " columns, but this plot needs at least " + std::to_string(need) +
                                " for its frame, tick labels and labels; " + output.remedy + ", or shorter labels");
  // The check above leaves room for the gutter and at least 3 frame columns, so this unsigned
  // subtraction gives 1 or more. With 80 columns and a gutter of 8, 70 remain after the two
  // borders.
  return std::min(output.columns - layout.gutter - 2, max_graphics_columns);
}

std::size_t graphics_width(const PlotFrame& frame, const PlotConfig& config) {
  if (!config.fit) return config.width;
  // The 1 by 1 canvas exists only to tell whether its kind draws in ASCII.
  return fit_width(frame, make_canvas(config.canvas, 1, 1)->ascii_only(), *config.fit, config.height);
}

}  // namespace quillgraph::detail
