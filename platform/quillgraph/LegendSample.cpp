/*
 * Draws a line through the middle of a blank four-by-one canvas and renders it without color, so
 * its dashes show.
 */
#include "platform/quillgraph/LegendSample.hpp"

namespace quillgraph {

std::string line_sample(const Canvas& canvas, LinePattern pattern) {
  const auto sample = canvas.blank(4, 1);
  const double y = static_cast<double>(sample->dots_per_row() / 2);
  sample->line(0, y, static_cast<double>(sample->pixel_width() - 1), y, Color(), pattern);
  std::string out;
  sample->render_row(0, ColorDepth::none, out);
  return out;
}

}  // namespace quillgraph
