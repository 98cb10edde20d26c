#include "platform/quillgraph/BlockCanvas.hpp"

#include <array>

namespace quillgraph {

std::string_view BlockCanvas::glyph(std::uint8_t mask) const noexcept {
  // Bits: 1 top left, 2 top right, 4 bottom left, 8 bottom right.
  static constexpr std::array<std::string_view, 16> quadrants = {
      " ", "▘", "▝", "▀", "▖", "▌", "▞", "▛", "▗", "▚", "▐", "▜", "▄", "▙", "▟", "█"};
  return quadrants[mask & 0xF];
}

}  // namespace quillgraph
