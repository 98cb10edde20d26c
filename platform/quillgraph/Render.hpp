// A plot as lines of text: title, border, graphics rows with tick labels and
// legend, x tick labels, x label.
#pragma once

#include <string>

#include "platform/quillgraph/Graphics.hpp"
#include "platform/quillgraph/PlotFrame.hpp"

namespace quillgraph::detail {

std::string render(const PlotFrame& frame, const Graphics& graphics, ColorDepth depth);

}  // namespace quillgraph::detail
