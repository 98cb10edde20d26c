/*
 * Divides a text into pieces of roughly equal size that start at line starts. Each start follows
 * from the text alone, so one can be found without the others.
 */
#include "platform/columns/Pieces.hpp"

#include <algorithm>

namespace columns {

std::size_t pieces_of(std::string_view text, std::size_t begin, std::size_t bytes) noexcept {
  const std::size_t length = text.size() > begin ? text.size() - begin : 0;
  // Rounded up: 100 bytes in pieces of 40 make 3. bytes must not be 0.
  return length == 0 ? 1 : length / bytes + (length % bytes != 0);
}

std::size_t piece_start(std::string_view text, std::size_t begin, std::size_t bytes, std::size_t k) noexcept {
  if (k == 0) return std::min(begin, text.size());
  if (k >= pieces_of(text, begin, bytes)) return text.size();
  // A line that ends just before the mark starts the piece at the mark.
  const std::size_t nl = text.find('\n', begin + k * bytes - 1);
  // A line longer than a piece gives several marks the same start, and the pieces between are
  // empty.
  return nl == std::string_view::npos ? text.size() : nl + 1;
}

std::vector<std::size_t> cut_lines(std::string_view text, std::size_t begin, std::size_t bytes) {
  const std::size_t n = pieces_of(text, begin, bytes);
  std::vector<std::size_t> cuts(n + 1);
  for (std::size_t k = 0; k <= n; ++k) cuts[k] = piece_start(text, begin, bytes, k);
  return cuts;
}

}  // namespace columns
