// ANSI SGR color sequences for RGB colors and palette indices at each color
// depth, with the nearest palette color where the depth has fewer colors.
// Shared by canvas series and image cells.
//
//   std::string out;
//   append_sgr(out, Rgb{95, 135, 255}, ColorDepth::ansi256, Layer::foreground);
//   // out == "\x1b[38;5;69m"
#pragma once

#include <cstdint>
#include <string>

#include "platform/quillgraph/ColorPolicy.hpp"

namespace quillgraph {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend constexpr bool operator==(Rgb, Rgb) noexcept = default;
};

enum class Layer { foreground, background };

// The color of palette entry `index` in xterm's default palette: the 16
// ANSI colors, the 6x6x6 cube and the 24 grays.
Rgb xterm_rgb(std::uint8_t index) noexcept;

// The nearest entry of the cube and grays (16 to 255); the first 16 are left
// out, since each terminal theme sets them as it likes.
std::uint8_t nearest_xterm256(Rgb color) noexcept;

// The nearest of the 16 ANSI colors (0 to 15), by xterm's default palette.
std::uint8_t nearest_ansi16(Rgb color) noexcept;

// Appends the sequence that selects `color` for `layer` at `depth`: 24-bit,
// the nearest of 256, or the nearest of 16; nothing at ColorDepth::none.
void append_sgr(std::string& out, Rgb color, ColorDepth depth, Layer layer);

// The same for a palette index: 0 to 15 as the ANSI colors at every depth,
// 16 to 255 as themselves, or as the nearest of 16 at ColorDepth::ansi16.
void append_sgr_index(std::string& out, std::uint8_t index, ColorDepth depth, Layer layer);

// Resets every attribute.
inline constexpr const char* sgr_reset = "\x1b[0m";

}  // namespace quillgraph
