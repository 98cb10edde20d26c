#include "platform/panels/Block.hpp"

namespace panels {

std::string Block::str() const {
  std::size_t size = lines_.size();
  for (const std::string& line : lines_) size += line.size();
  std::string out;
  out.reserve(size);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i) out += '\n';
    out += lines_[i];
  }
  return out;
}

std::ostream& operator<<(std::ostream& os, const Block& block) {
  for (std::size_t i = 0; i < block.lines_.size(); ++i) {
    if (i) os << '\n';
    os << block.lines_[i];
  }
  return os;
}

}  // namespace panels
