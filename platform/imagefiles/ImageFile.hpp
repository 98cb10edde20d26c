// Reading PNG files (with libpng) and JPEG files (with libjpeg-turbo) into
// 8-bit RGB images, and writing PNG files. A file that is not such an image,
// is damaged or cut short, or claims more pixels than the limits allow is a
// std::runtime_error naming the file. The claimed size is checked against the
// limits before anything is allocated, and the pixels are decoded into memory
// that nothing touches first, so a small file claiming a huge picture fails
// having cost only what it held.
//
//   colors::Array<colors::RGB8, 2> img = colors::load_image("photo.png");
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/colors/Array.hpp"
#include "platform/colors/Colorant.hpp"

namespace colors {

struct LoadLimits {
  std::size_t max_side = 32768;                   // pixels, each way
  std::size_t max_pixels = std::size_t{1} << 28;  // 16384 x 16384
  std::size_t max_file_bytes = std::size_t{1} << 30;
};

// Translucent pixels are composited over black.
Array<RGB8, 2> load_image(const std::string& path, const LoadLimits& limits = {});
// The same from the bytes of a file in memory; `name` is for messages.
Array<RGB8, 2> decode_image(std::string_view bytes, std::string_view name = "image", const LoadLimits& limits = {});

// Writes `image` as a PNG file; a std::runtime_error when it cannot.
void save_png(const std::string& path, const Array<RGB8, 2>& image);

}  // namespace colors
