// --follow: a plot of input that goes on (a file that grows, a pipe left
// open), redrawn in place on a terminal at most --rate times a second with
// the last --window points. Ctrl-C, SIGTERM and SIGHUP end it with the last
// plot left on screen and the cursor shown; Ctrl-Z shows the cursor before
// the program stops; a resized terminal gets a redraw at its new width. Not
// on a terminal, it draws once, at the end of the input.
#pragma once

#include <iosfwd>

#include "tools/quill-plot/Request.hpp"

namespace quillplot {

// The exit status; a signal that ends the plot ends the process as it would have.
int follow(const Request& r, std::ostream& out, std::ostream& notes);

}  // namespace quillplot
