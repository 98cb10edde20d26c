#include "platform/columns/Pieces.hpp"

#include <algorithm>

namespace columns {

std::vector<std::size_t> cut_lines(std::string_view text, std::size_t begin, std::size_t bytes) {
  std::vector<std::size_t> cuts{begin};
  const std::size_t end = text.size();
  while (end - cuts.back() > bytes) {
    const std::size_t nl = text.find('\n', cuts.back() + bytes);
    if (nl == std::string_view::npos || nl + 1 >= end) break;
    cuts.push_back(nl + 1);
  }
  cuts.push_back(end);
  return cuts;
}

std::size_t pieces_of(std::string_view text, std::size_t begin, std::size_t bytes) noexcept {
  const std::size_t length = text.size() > begin ? text.size() - begin : 0;
  return length == 0 ? 1 : length / bytes + (length % bytes != 0);
}

std::size_t piece_start(std::string_view text, std::size_t begin, std::size_t bytes, std::size_t k) noexcept {
  if (k == 0) return std::min(begin, text.size());
  if (k >= pieces_of(text, begin, bytes)) return text.size();
  // A line that ends just before the mark starts the piece at the mark.
  const std::size_t nl = text.find('\n', begin + k * bytes - 1);
  return nl == std::string_view::npos ? text.size() : nl + 1;
}

}  // namespace columns
