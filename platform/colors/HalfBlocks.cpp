/*
 * Turns two rows of pixels into terminal text. At depth none each cell is a shade picked from the
 * pair's mean brightness; otherwise append_colored_half_blocks draws the cells and append_sgr
 * supplies its color sequences.
 */
#include "platform/colors/HalfBlocks.hpp"

namespace colors {

namespace {
unsigned brightness(RGB8 c) noexcept { return (299u * c.r + 587u * c.g + 114u * c.b) / 1000u; }
}  // namespace

const char* shade_of(RGB8 top, RGB8 bottom) noexcept {
  static constexpr const char* shades[] = {" ", "\u2591", "\u2592", "\u2593", "\u2588"};
  const unsigned mean = (brightness(top) + brightness(bottom)) / 2;  // 0-255
  // The mean is at most 255, so the index stops at 255 * 5 / 256 = 4, the full block.
  return shades[(mean * 5) / 256];
}

void append_half_blocks(std::string& out, const RGB8* top, const RGB8* bottom, std::size_t n, TerminalDepth depth) {
  if (depth == TerminalDepth::none) {
    for (std::size_t i = 0; i < n; ++i) out += shade_of(top[i], bottom[i]);
    return;
  }
  append_colored_half_blocks(out, top, bottom, n,
                             [depth](std::string& s, RGB8 c, bool background) { append_sgr(s, c, background, depth); });
}

}  // namespace colors
