/*
 * Checks that color sequences in text are rewritten for a terminal's depth, while other text and
 * sequences pass through unchanged.
 */
#include "platform/colors/SgrDepth.hpp"

#include <gtest/gtest.h>

#include <string>

namespace colors {
namespace {

TEST(SgrDepth, ColorsBecomeTheNearestTheDepthHasAndGoWithoutColor) {
  using enum TerminalDepth;
  // Palette entry 196 is pure red, nearest to bright red at 16 colors, hence 91. A sequence that
  // mixes bold with a color is split in two, and the short reset \x1b[m comes out as \x1b[0m.
  // Sequences cut off before their final letter are kept as they are, even without color.
  struct Case {
    const char* text;
    TerminalDepth depth;
    const char* expected;
  } cases[] = {
      {"\x1b[38;5;196mred\x1b[0m", none, "red"},
      {"\x1b[38;5;196mred\x1b[0m", ansi16, "\x1b[91mred\x1b[0m"},
      {"\x1b[38;5;196mred\x1b[0m", ansi256, "\x1b[38;5;196mred\x1b[0m"},
      {"\x1b[38;5;196mred\x1b[0m", truecolor, "\x1b[38;5;196mred\x1b[0m"},
      {"\x1b[48;5;46m \x1b[49m", ansi16, "\x1b[102m \x1b[49m"},
      {"\x1b[38;2;255;0;0mx", ansi256, "\x1b[38;5;196mx"},
      {"\x1b[38;2;255;0;0mx", truecolor, "\x1b[38;2;255;0;0mx"},
      {"\x1b[1;38;5;196mbold\x1b[m", ansi16, "\x1b[1m\x1b[91mbold\x1b[0m"},
      {"\x1b[38;5;1mlow\x1b[0m", ansi256, "\x1b[38;5;1mlow\x1b[0m"},  // the theme's own colors stay
      {"\x1b[31mred\x1b[0m", ansi16, "\x1b[31mred\x1b[0m"},
      {"\x1b[31mred\x1b[0m", none, "red"},
      {"plain ⠁ text", none, "plain ⠁ text"},
      {"\x1b[2Jkept", none, "\x1b[2Jkept"},  // not an SGR sequence: not this function's business
      {"cut \x1b[38;5", none, "cut \x1b[38;5"},
      {"\x1b", ansi16, "\x1b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(at_depth(c.text, c.depth), c.expected);
  }
}

}  // namespace
}  // namespace colors
