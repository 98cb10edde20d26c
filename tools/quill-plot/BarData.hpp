// Bars from columns of text: labels from one column, values from another.
// The input is read whole (a bar plot has at most a few thousand bars).
#pragma once

#include <iosfwd>

#include "platform/quillgraph/Quillgraph.hpp"
#include "tools/quill-plot/Request.hpp"

namespace quillplot {

quillgraph::Plot<quillgraph::Canvas> plot_bars(const Request& r);

}  // namespace quillplot
