/*
 * Checks that the image is one non-empty frame, fixes the output size with detail::sixel_size,
 * then hands the pixels to libchafa for ordered dithering or to libsixel for the other dithers.
 */
#include "platform/imageterm/SixelEncode.hpp"

#include <climits>
#include <stdexcept>

#include "platform/colors/Resample.hpp"
#include "platform/imageterm/SixelBackends.hpp"

namespace imageterm {

std::string encode_sixel(const colors::ImageView& image, const SixelOptions& options) {
  const colors::FrameShape f = colors::frame_shape(image);
  if (f.frames != 1)
    throw std::invalid_argument("sixel_encode: one picture at a time; this image has " + std::to_string(f.frames) +
                                " frames (encode them one by one)");
  // Refused before sixel_size, which divides by the image's rows and columns.
  if (image.empty()) throw std::invalid_argument("sixel_encode: the image is empty");
  const detail::PixelSize size = detail::sixel_size(f, options);
  if (options.dither == Dither::ordered) {
    if (options.colors != 256)
      throw std::invalid_argument("sixel_encode: ordered dithering needs the full palette (colors = 256)");
    // The caller's own pixels when they are RGB888 already; libchafa scales them.
    if (const colors::RGB8* p = image.rgb8_data(); p && f.cols <= INT_MAX / 3)
      return detail::chafa_sixel({reinterpret_cast<const std::uint8_t*>(p), f.cols, f.rows, f.cols * 3}, size,
                                 options.dither);
    // Reached when rgb8_data() gives null, or when a row at 3 bytes a pixel would be longer than
    // INT_MAX. The copy already has the final size, so the source and target sides passed on are
    // equal.
    const auto pixels = colors::resample(image, 0, size.height, size.width);
    return detail::chafa_sixel(
        {reinterpret_cast<const std::uint8_t*>(pixels.data()), size.width, size.height, size.width * 3}, size,
        options.dither);
  }
  auto pixels = colors::resample(image, 0, size.height, size.width);  // a copy of our own: libsixel changes it
  return detail::libsixel_sixel(pixels, options.colors, options.dither);
}

}  // namespace imageterm
