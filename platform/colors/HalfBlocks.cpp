#include "platform/colors/HalfBlocks.hpp"

namespace colors {

namespace {
constexpr const char* upper_half = "\u2580";

unsigned brightness(RGB8 c) noexcept { return (299u * c.r + 587u * c.g + 114u * c.b) / 1000u; }
}  // namespace

const char* shade_of(RGB8 top, RGB8 bottom) noexcept {
  static constexpr const char* shades[] = {" ", "\u2591", "\u2592", "\u2593", "\u2588"};
  const unsigned mean = (brightness(top) + brightness(bottom)) / 2;  // 0-255
  return shades[(mean * 5) / 256];
}

void append_half_blocks(std::string& out, const RGB8* top, const RGB8* bottom, std::size_t n, TerminalDepth depth) {
  if (depth == TerminalDepth::none) {
    for (std::size_t i = 0; i < n; ++i) out += shade_of(top[i], bottom[i]);
    return;
  }
  // A sequence only where the color changes, compared as the terminal will show it.
  std::string fg, bg, last_fg, last_bg;
  for (std::size_t i = 0; i < n; ++i) {
    fg.clear();
    bg.clear();
    append_sgr(fg, top[i], false, depth);
    append_sgr(bg, bottom[i], true, depth);
    if (fg != last_fg) out += fg, last_fg.swap(fg);
    if (bg != last_bg) out += bg, last_bg.swap(bg);
    out += upper_half;
  }
  if (n) out += sgr_reset;
}

}  // namespace colors
