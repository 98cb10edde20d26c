/*
 * Supplies the canvas kind with 2 x 2 dots a cell: copies and blanks of its own type, and the
 * character for each dot mask.
 */
#include "platform/quillgraph/BlockCanvas.hpp"

#include <array>
#include <memory>

namespace quillgraph {

Owned<Graphics> BlockCanvas::clone_graphics() const { return std::make_unique<BlockCanvas>(*this); }

Owned<Canvas> BlockCanvas::blank(std::size_t columns, std::size_t rows) const {
  return std::make_unique<BlockCanvas>(columns, rows);
}

std::string_view BlockCanvas::glyph(std::uint8_t mask) const noexcept {
  // Bits: 1 top left, 2 top right, 4 bottom left, 8 bottom right.
  static constexpr std::array<std::string_view, 16> quadrants = {
      " ", "▘", "▝", "▀", "▖", "▌", "▞", "▛", "▗", "▚", "▐", "▜", "▄", "▙", "▟", "█"};
  // The & keeps the index below 16: mask 5, both left dots, picks the left half block.
  return quadrants[mask & 0xF];
}

}  // namespace quillgraph
