#include "platform/quillgraph/BrailleCanvas.hpp"

#include <array>
#include <memory>

namespace quillgraph {

Owned<Graphics> BrailleCanvas::clone_graphics() const { return std::make_unique<BrailleCanvas>(*this); }

Owned<Canvas> BrailleCanvas::blank(std::size_t columns, std::size_t rows) const {
  return std::make_unique<BrailleCanvas>(columns, rows);
}

namespace {

// Dot (dx, dy) of a braille cell is bit dy * 2 + dx here; Unicode numbers the
// dots down the left column, then the right, with the bottom row last.
constexpr std::array<std::uint8_t, 8> unicode_bit = {0x01, 0x08, 0x02, 0x10, 0x04, 0x20, 0x40, 0x80};

using Glyphs = std::array<std::array<char, 4>, 256>;

// Built at compile time, so that a plot drawn while static objects are
// initialised finds the table ready.
constexpr Glyphs make_glyphs() {
  Glyphs glyphs{};
  for (unsigned mask = 0; mask < 256; ++mask) {
    unsigned code = 0x2800;
    for (unsigned bit = 0; bit < 8; ++bit)
      if (mask & (1u << bit)) code |= unicode_bit[bit];
    glyphs[mask] = {static_cast<char>(0xE0 | (code >> 12)), static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
                    static_cast<char>(0x80 | (code & 0x3F)), 0};
  }
  return glyphs;
}

constexpr Glyphs glyphs = make_glyphs();

}  // namespace

std::string_view BrailleCanvas::glyph(std::uint8_t mask) const noexcept {
  return std::string_view(glyphs[mask].data(), 3);
}

}  // namespace quillgraph
