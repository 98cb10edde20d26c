// Text that holds SGR color sequences, written for a terminal of another
// depth: the sequences removed where there is no color, each color the nearest
// the depth has where it has fewer. Panels and grids print the colored text of
// the plots inside them this way.
//
//   colors::at_depth("\x1b[38;5;196mx\x1b[0m", colors::TerminalDepth::ansi16);   // "\x1b[91mx\x1b[0m"
//   colors::at_depth("\x1b[38;5;196mx\x1b[0m", colors::TerminalDepth::none);     // "x"
#pragma once

#include <string>
#include <string_view>

#include "platform/colors/TerminalColor.hpp"

namespace colors {

// Only SGR sequences (ESC [ numbers m) change; any other byte is kept.
std::string at_depth(std::string_view text, TerminalDepth depth);

}  // namespace colors
