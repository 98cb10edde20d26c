// --heatmap: a file (or standard input) of rows of numbers, one matrix row a
// line, drawn as a heatmap. Fields are separated by blanks or commas; blank
// lines and lines starting with # are left out. Every row needs the same
// number of fields (with --skip-bad, other rows are left out and counted).
#pragma once

#include <iosfwd>

#include "platform/quillgraph/Quillgraph.hpp"
#include "tools/quill-plot/Request.hpp"

namespace quillplot {

quillgraph::Plot<quillgraph::HeatmapGraphics> plot_heatmap(const Request& r, std::ostream& notes);

}  // namespace quillplot
