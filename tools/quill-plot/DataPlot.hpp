// Columns of files or standard input drawn as line or scatter series. A file
// is read twice through its mapping (limits, then the points straight into
// the canvas); standard input is read once and its chosen columns kept.
#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <vector>

#include "platform/quillgraph/Quillgraph.hpp"
#include "tools/quill-plot/Request.hpp"

namespace quillplot {

// Throws columns::ReadError for input it cannot read; reports skipped lines to `notes`.
// Units in the column names (height [m]) go into the axis labels, converted
// to --xunit/--yunit when given.
quillgraph::Plot<quillgraph::Canvas> plot_data(const Request& r, std::ostream& notes);

// One plot a y column, each titled with the column's name, on the same x axis
// (for --grid). Once the input is read, `fit` may change the request for the
// number of plots it makes (their width, say).
std::vector<quillgraph::Plot<quillgraph::Canvas>> plot_each_series(
    const Request& r, std::ostream& notes, const std::function<void(std::size_t plots, Request&)>& fit);

}  // namespace quillplot
