// Colors as terminal escape sequences (SGR): 24-bit where the terminal shows
// it, else the nearest color of the xterm 256-color palette or of the 16
// ANSI colors.
#pragma once

#include <cstdint>
#include <string>

#include "platform/colors/Colorant.hpp"

namespace colors {

// How many colors a terminal rendering may use; `none` writes no color.
enum class TerminalDepth { none, ansi16, ansi256, truecolor };

// The color of palette entry `index` in xterm's default palette: the 16
// ANSI colors, the 6x6x6 cube and the 24 grays.
RGB8 xterm_rgb(std::uint8_t index) noexcept;

// The nearest entry of the cube and grays (16 to 255), by a distance close to
// what the eye sees; the first 16 are left out, since each terminal theme
// sets them as it likes.
std::uint8_t nearest_ansi256(RGB8 c) noexcept;
// The nearest of the 16 ANSI colors (0-7 normal, 8-15 bright), by xterm's default palette.
std::uint8_t nearest_ansi16(RGB8 c) noexcept;

// Appends the sequence that selects `c` as foreground or background color
// at `depth` (nothing for `none`).
void append_sgr(std::string& out, RGB8 c, bool background, TerminalDepth depth);

inline constexpr const char* sgr_reset = "\x1b[0m";

}  // namespace colors
