#include "platform/quillgraph/AsciiCanvas.hpp"

#include <array>
#include <bit>
#include <memory>

namespace quillgraph {

Owned<Graphics> AsciiCanvas::clone_graphics() const { return std::make_unique<AsciiCanvas>(*this); }

Owned<Canvas> AsciiCanvas::blank(std::size_t columns, std::size_t rows) const {
  return std::make_unique<AsciiCanvas>(columns, rows);
}

namespace {

// Bits: row r (0 top, 2 bottom), column c (0 left): bit r * 2 + c.
constexpr bool dot(unsigned mask, unsigned r, unsigned c) { return mask & (1u << (r * 2 + c)); }

constexpr char shape(unsigned mask) {
  const bool top = dot(mask, 0, 0) || dot(mask, 0, 1);
  const bool mid = dot(mask, 1, 0) || dot(mask, 1, 1);
  const bool bot = dot(mask, 2, 0) || dot(mask, 2, 1);
  const bool left = dot(mask, 0, 0) || dot(mask, 1, 0) || dot(mask, 2, 0);
  const bool right = dot(mask, 0, 1) || dot(mask, 1, 1) || dot(mask, 2, 1);
  const int count = std::popcount(mask);
  if (count >= 5) return '#';
  if (top + mid + bot == 1) {
    if (top) return count == 2 ? '"' : '\'';
    if (mid) return '-';
    return count == 2 ? '_' : '.';
  }
  if (left != right) return '|';  // dots in one column over several rows
  // Dots in both columns over several rows: a slope.
  const bool rising = (dot(mask, 2, 0) || dot(mask, 1, 0)) && (dot(mask, 0, 1) || dot(mask, 1, 1)) &&
                      !dot(mask, 0, 0) && !dot(mask, 2, 1);
  const bool falling = (dot(mask, 0, 0) || dot(mask, 1, 0)) && (dot(mask, 2, 1) || dot(mask, 1, 1)) &&
                       !dot(mask, 2, 0) && !dot(mask, 0, 1);
  if (rising) return '/';
  if (falling) return '\\';
  return '+';
}

// Built at compile time, so that a plot drawn while static objects are
// initialised finds the table ready.
constexpr std::array<char, 64> make_glyphs() {
  std::array<char, 64> glyphs{};
  glyphs[0] = ' ';
  for (unsigned mask = 1; mask < 64; ++mask) glyphs[mask] = shape(mask);
  return glyphs;
}

constexpr std::array<char, 64> glyphs = make_glyphs();

}  // namespace

std::string_view AsciiCanvas::glyph(std::uint8_t mask) const noexcept {
  return std::string_view(&glyphs[mask & 0x3F], 1);
}

const std::vector<std::string>& AsciiCanvas::markers() const {
  static const std::vector<std::string> ascii = {"o", "x", "+", "*", "#", "@", "%", "&"};
  return ascii;
}

}  // namespace quillgraph
