// Pixels as text: one character cell shows two pixels, one above the other,
// as an upper half block with the upper pixel's color in front and the lower
// one's behind. Without color, a cell is a shade from blank to full block.
#pragma once

#include <cstddef>
#include <string>

#include "platform/colors/Colorant.hpp"
#include "platform/colors/TerminalColor.hpp"

namespace colors {

// Appends `n` cells showing `top[i]` over `bottom[i]`; with color, the row
// ends with the reset sequence.
void append_half_blocks(std::string& out, const RGB8* top, const RGB8* bottom, std::size_t n, TerminalDepth depth);

// The same in color, with the color sequences written by
// `sgr(std::string& out, RGB8 color, bool background)`, for a caller whose
// terminal colors are its own.
template <class Sgr>
void append_colored_half_blocks(std::string& out, const RGB8* top, const RGB8* bottom, std::size_t n, Sgr&& sgr) {
  // A sequence only where the color changes, compared as the terminal will show it.
  std::string fg, bg, last_fg, last_bg;
  for (std::size_t i = 0; i < n; ++i) {
    fg.clear();
    bg.clear();
    sgr(fg, top[i], false);
    sgr(bg, bottom[i], true);
    if (fg != last_fg) {
      out += fg;
      last_fg.swap(fg);
    }
    if (bg != last_bg) {
      out += bg;
      last_bg.swap(bg);
    }
    out += "\u2580";
  }
  if (n) out += sgr_reset;
}

// The shade (" ", "░", "▒", "▓", "█") for the mean brightness of two pixels.
const char* shade_of(RGB8 top, RGB8 bottom) noexcept;

}  // namespace colors
