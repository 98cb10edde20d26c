// --image in a quill-plot built without the image libraries.
#include <stdexcept>

#include "tools/quill-plot/ImageShow.hpp"

namespace quillplot {

void show_image(const Request&) {
  throw std::runtime_error(
      "this quill-plot was built without images; build it with the Debian packages libpng-dev, "
      "libturbojpeg0-dev, libchafa-dev, libsixel-dev and libpcre2-dev installed");
}

}  // namespace quillplot
