// --image: a PNG or JPEG file shown on standard output, as sixel graphics
// where the terminal shows them (or as --sixel says), else as half blocks.
#pragma once

#include "tools/quill-plot/Request.hpp"

namespace quillplot {

// Throws for a file that is no readable image.
void show_image(const Request& r);

}  // namespace quillplot
