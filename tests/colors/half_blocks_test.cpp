// Pixels as half-block text at each terminal depth, and the nearest palette colors.
#include <gtest/gtest.h>

#include <string>

#include "platform/colors/Colors.hpp"
#include "platform/colors/TerminalColor.hpp"

namespace colors {
namespace {

// Black and white map to 16 and 231 in the color cube, not to 0 and 15, which terminal themes may
// redefine. (95, 135, 255) is cube entry 16 + 36 * 1 + 6 * 2 + 5 = 69, and (128, 128, 128) is on
// the gray ramp at 232 + 12 = 244.
TEST(TerminalColor, NearestPaletteColors) {
  struct Case {
    RGB8 c;
    int ansi256, ansi16;
  } cases[] = {
      {{0, 0, 0}, 16, 0},        {{255, 255, 255}, 231, 15}, {{255, 0, 0}, 196, 9}, {{0, 0, 238}, 21, 4},
      {{128, 128, 128}, 244, 8}, {{95, 135, 255}, 69, 12},   {{8, 8, 8}, 232, 0},   {{238, 238, 238}, 255, 7},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << int(k.c.r) << "," << int(k.c.g) << "," << int(k.c.b));
    EXPECT_EQ(nearest_ansi256(k.c), k.ansi256);
    EXPECT_EQ(nearest_ansi16(k.c), k.ansi16);
  }
}

TEST(HalfBlocks, GoldenRowsAtEachDepth) {
  // The first two columns are equal and the third differs, so the expected text shows that colors
  // are written only when they change and reset once at the end. The upper half block takes the
  // top pixel as foreground and the bottom one as background.
  const RGB8 top[] = {{255, 0, 0}, {255, 0, 0}, {0, 0, 0}};
  const RGB8 bottom[] = {{0, 0, 255}, {0, 0, 255}, {255, 255, 255}};
  struct Case {
    TerminalDepth depth;
    std::string expected;
  } cases[] = {
      {TerminalDepth::none, "\u2591\u2591\u2592"},  // red over blue is dark, black over white mid
      {TerminalDepth::ansi16, "\x1b[91m\x1b[44m\u2580\u2580\x1b[30m\x1b[107m\u2580\x1b[0m"},
      {TerminalDepth::ansi256, "\x1b[38;5;196m\x1b[48;5;21m\u2580\u2580\x1b[38;5;16m\x1b[48;5;231m\u2580\x1b[0m"},
      {TerminalDepth::truecolor,
       "\x1b[38;2;255;0;0m\x1b[48;2;0;0;255m\u2580\u2580\x1b[38;2;0;0;0m\x1b[48;2;255;255;255m\u2580\x1b[0m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.depth));
    std::string out;
    append_half_blocks(out, top, bottom, 3, c.depth);
    EXPECT_EQ(out, c.expected);
  }
  std::string none;
  // A width of zero writes nothing, not even the reset.
  append_half_blocks(none, top, bottom, 0, TerminalDepth::truecolor);
  EXPECT_EQ(none, "");
}

TEST(HalfBlocks, ShadesFollowBrightness) {
  EXPECT_STREQ(shade_of({0, 0, 0}, {0, 0, 0}), " ");
  EXPECT_STREQ(shade_of({255, 255, 255}, {255, 255, 255}), "\u2588");
  // Black over white averages to the middle shade.
  EXPECT_STREQ(shade_of({0, 0, 0}, {255, 255, 255}), "\u2592");
}

}  // namespace
}  // namespace colors
