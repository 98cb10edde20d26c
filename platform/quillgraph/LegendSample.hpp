// What the legend shows for a line series: a few cells of its pattern.
#pragma once

#include <string>

#include "platform/quillgraph/Canvas.hpp"
#include "platform/quillgraph/LinePattern.hpp"

namespace quillgraph {

// Four cells of a horizontal line in `pattern`, drawn as `canvas` draws it.
std::string line_sample(const Canvas& canvas, LinePattern pattern);

}  // namespace quillgraph
