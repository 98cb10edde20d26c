// Scaling one 2-D frame of an image to a new size while reading it: each
// output pixel is the average of the source pixels it covers (nearest pixel
// when enlarging). Memory follows the output, not the source.
#pragma once

#include <cstddef>

#include "platform/colors/Array.hpp"
#include "platform/colors/Colorant.hpp"
#include "platform/colors/ImageView.hpp"

namespace colors {

// The rows and columns of one frame of `image`, and how many frames it has:
// 1-D {n} is 1 x n, 2-D {rows, cols} one frame, 3-D {frames, rows, cols}.
// Other ranks are an error.
struct FrameShape {
  std::size_t frames = 0, rows = 0, cols = 0;
};
FrameShape frame_shape(const ImageView& image);

// Frame `frame` of `image` scaled to `rows` x `cols` (both at least 1).
Array<RGB8, 2> resample(const ImageView& image, std::size_t frame, std::size_t rows, std::size_t cols);

}  // namespace colors
