// Formulas of x drawn over an interval, each named by its text in the legend.
#pragma once

#include "platform/quillgraph/Quillgraph.hpp"
#include "tools/quill-plot/Request.hpp"

namespace quillplot {

// Throws FormulaError for a formula that does not parse.
quillgraph::Plot<quillgraph::Canvas> plot_formulas(const Request& r);

}  // namespace quillplot
