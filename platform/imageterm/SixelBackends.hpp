// The two sixel encoders behind encode_sixel, on 8-bit RGB pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/colors/Array.hpp"
#include "platform/colors/Colorant.hpp"
#include "platform/imageterm/SixelOptions.hpp"

namespace imageterm::detail {

// Rows of packed RGB888 pixels, `stride` bytes apart.
struct RgbPixels {
  const std::uint8_t* data;
  std::size_t width, height, stride;
};

// libchafa's sixel canvas: `source` scaled to `size` and encoded with a
// palette of 256 colors chosen for it. `source` is only read.
std::string chafa_sixel(const RgbPixels& source, PixelSize size, Dither dither);

// libsixel: `pixels` (already at the final size, and changed in place by
// dithering) encoded with a palette of `colors` colors chosen for it.
std::string libsixel_sixel(colors::Array<colors::RGB8, 2>& pixels, int colors, Dither dither);

}  // namespace imageterm::detail
