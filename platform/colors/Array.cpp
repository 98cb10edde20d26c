/*
 * Turns an array's extents into the element count its storage needs, and into the text shown in
 * error messages.
 */
#include "platform/colors/Array.hpp"

namespace colors::detail {

std::string shape_text(const std::size_t* shape, std::size_t rank) {
  std::string out;
  for (std::size_t d = 0; d < rank; ++d) out += (d ? " x " : "") + std::to_string(shape[d]);
  return out;
}

std::size_t checked_count(const std::size_t* shape, std::size_t rank, std::size_t element_size) {
  const std::size_t limit = static_cast<std::size_t>(std::numeric_limits<std::ptrdiff_t>::max()) / element_size;
  std::size_t n = 1;
  bool zero = false;
  // Zeros are found first, so {huge, huge, 0} counts 0 instead of throwing, and n is never a zero
  // divisor.
  for (std::size_t d = 0; d < rank; ++d) zero = zero || shape[d] == 0;
  if (zero) return 0;
  for (std::size_t d = 0; d < rank; ++d) {
    // Dividing the limit avoids the overflow that multiplying first could cause.
    if (shape[d] > limit / n)
      throw std::length_error("colors::Array: a shape of " + shape_text(shape, rank) + " is too large to hold");
    n *= shape[d];
  }
  return n;
}

}  // namespace colors::detail
