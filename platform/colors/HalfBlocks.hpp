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

// The shade (" ", "░", "▒", "▓", "█") for the mean brightness of two pixels.
const char* shade_of(RGB8 top, RGB8 bottom) noexcept;

}  // namespace colors
