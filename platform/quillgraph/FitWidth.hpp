// Width `auto`: the graphics width that fits a plot's whole rendering into
// the output's columns, counting the frame, the tick labels and the labels
// the plot has when it is built. A legend added later that does not fit goes
// below the plot.
#pragma once

#include <cstddef>

#include "platform/quillgraph/PlotFrame.hpp"
#include "platform/quillgraph/PlotOptions.hpp"
#include "platform/quillgraph/TerminalSize.hpp"

namespace quillgraph::detail {

// Never less than the labels need: an error naming the columns and the need
// when the output is narrower than that. At most max_graphics_columns.
std::size_t fit_width(const PlotFrame& frame, bool ascii_graphics, const OutputColumns& output, std::size_t rows);

// The graphics width of a new plot: the configured one, or fitted.
std::size_t graphics_width(const PlotFrame& frame, const PlotConfig& config);

}  // namespace quillgraph::detail
