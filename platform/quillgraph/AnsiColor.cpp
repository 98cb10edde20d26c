/*
 * Turns RGB colors and palette indices into SGR sequences appended to the caller's string. RGB
 * sequences and nearest-color searches are handed to the color library after a change to its own
 * RGB type, while sequences for palette indices are spelled out here.
 */
#include "platform/quillgraph/AnsiColor.hpp"

#include <charconv>

#include "platform/colors/TerminalColor.hpp"

namespace quillgraph {

namespace {

colors::RGB8 rgb8(Rgb c) noexcept { return colors::RGB8(c.r, c.g, c.b); }

void append_number(std::string& out, unsigned v) {
  // The largest number passed in is 255, so it fits; to_chars writes no terminating zero, hence
  // the append up to the end pointer.
  char digits[4];
  const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
  out.append(digits, end);
}

void append_ansi16(std::string& out, std::uint8_t index, Layer layer) {
  const unsigned base = layer == Layer::foreground ? 30 : 40;
  out += "\x1b[";
  // Indices 8 to 15 use a second code range 60 higher: index 9 gives 30 + 60 + 1 = 91 as
  // foreground and 101 as background.
  append_number(out, index < 8 ? base + index : base + 60 + (index - 8u));
  out += 'm';
}

void append_ansi256(std::string& out, std::uint8_t index, Layer layer) {
  out += layer == Layer::foreground ? "\x1b[38;5;" : "\x1b[48;5;";
  append_number(out, index);
  out += 'm';
}

}  // namespace

// The palette and the nearest colors are the color library's, so canvas
// series and image cells map colors alike.
Rgb xterm_rgb(std::uint8_t index) noexcept {
  const colors::RGB8 c = colors::xterm_rgb(index);
  return {c.r, c.g, c.b};
}

std::uint8_t nearest_xterm256(Rgb color) noexcept { return colors::nearest_ansi256(rgb8(color)); }

std::uint8_t nearest_ansi16(Rgb color) noexcept { return colors::nearest_ansi16(rgb8(color)); }

void append_sgr(std::string& out, Rgb c, ColorDepth depth, Layer layer) {
  colors::append_sgr(out, rgb8(c), layer == Layer::background, depth);
}

void append_sgr_index(std::string& out, std::uint8_t index, ColorDepth depth, Layer layer) {
  if (depth == ColorDepth::none) return;
  if (index < 16) return append_ansi16(out, index, layer);
  // Goes through RGB, since the search compares colors, not indices.
  if (depth == ColorDepth::ansi16) return append_ansi16(out, nearest_ansi16(xterm_rgb(index)), layer);
  append_ansi256(out, index, layer);
}

}  // namespace quillgraph
