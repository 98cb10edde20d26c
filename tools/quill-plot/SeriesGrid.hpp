// --grid: one panel a y column, side by side in as many grid columns as fit
// the output's width (80 when it is no terminal), or --grid-columns.
#pragma once

#include <iosfwd>

#include "platform/panels/Grid.hpp"
#include "tools/quill-plot/Request.hpp"

namespace quillplot {

panels::Grid plot_grid(const Request& r, std::ostream& notes);

}  // namespace quillplot
