// Columns of files or standard input drawn as line or scatter series. A file
// is read twice through its mapping (limits, then the points straight into
// the canvas); standard input is read once and its chosen columns kept.
#pragma once

#include <iosfwd>

#include "platform/quillgraph/Quillgraph.hpp"
#include "tools/quill-plot/Request.hpp"

namespace quillplot {

// Throws columns::ReadError for input it cannot read; reports skipped lines to `notes`.
quillgraph::Plot<quillgraph::Canvas> plot_data(const Request& r, std::ostream& notes);

}  // namespace quillplot
