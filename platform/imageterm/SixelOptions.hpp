// The options of sixel encoding, read from a keyword set:
//   width, height   size of the picture in pixels; with one of them the other
//                   keeps the image's aspect; with neither, the image's own
//                   size (scaled down to fit max_sixel_side / max_sixel_pixels)
//   colors          palette size, 2 to 256 (256)
//   dither          :none (the default), :ordered, or :diffusion (Floyd-Steinberg)
// The height of the result is a whole number of sixel bands (6 pixels), so
// it is rounded down to one, and is at least 6.
#pragma once

#include <cstddef>
#include <cstdint>

#include "contract/KeywordSet.hpp"
#include "platform/colors/Resample.hpp"

namespace imageterm {

enum class Dither { diffusion, ordered, none };

struct SixelOptions {
  std::size_t width = 0, height = 0;  // 0: from the image
  int colors = 256;
  Dither dither = Dither::none;
};

inline constexpr std::size_t max_sixel_side = 8192;
inline constexpr std::size_t max_sixel_pixels = std::size_t{1} << 25;

namespace detail {

// The options of `kw` (null: none given) for `operation`; an unknown name,
// a value of the wrong kind or out of range is an error naming it.
SixelOptions read_sixel_options(const quillgraph::KeywordSet* kw, const char* operation);

// The pixel size of the picture for a frame of `frame` pixels.
struct PixelSize {
  std::size_t width, height;
};
PixelSize sixel_size(const colors::FrameShape& frame, const SixelOptions& options);

}  // namespace detail
}  // namespace imageterm
