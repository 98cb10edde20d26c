#include "platform/columns/Pieces.hpp"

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

}  // namespace columns
