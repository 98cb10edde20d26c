/*
 * Checks the functions that turn arbitrary bytes into text a terminal can show, with its width in
 * columns. visible_line keeps color sequences and spells out other controls, visible_lines does so
 * for each line of a text, cut shortens a finished line, and escape spells out color sequences as
 * well. Widths are counted in terminal columns, not in bytes or code points.
 */
#include "platform/panels/VisibleText.hpp"

#include <gtest/gtest.h>

#include <string>

namespace panels {
namespace {

TEST(VisibleLine, WidthIsWhatTheTerminalShows) {
  // A tab runs to the next multiple of 8, so "a\tb" is 1 + 7 + 1 = 9 columns. The emoji selector
  // widens the pictograph before it even across a color sequence, but has no effect after a plain
  // letter.
  struct Case {
    std::string in;
    std::size_t width;
  } cases[] = {
      {"", 0},
      {"plain", 5},
      {"\x1b[31mred\x1b[0m", 3},
      {"\x1b[38;5;208mo\x1b[39m", 1},
      {"漢字", 4},
      {"e\u0301", 1},  // a combining mark takes no column
      {"⠁⡀⣿", 3},
      {"┌─┐│▀▟■☔", 9},  // box drawing, blocks, a geometric shape, a wide symbol
      {"\xe2\x94", 8},  // a box-drawing character cut short: two bytes shown as \xNN
      {"a\tb", 9},
      {"\t", 8},
      {"\u2764\uFE0F", 2},  // emoji presentation widens a narrow pictograph
      {"\u2764\x1b[31m\uFE0F", 2},
      {"a\uFE0F", 1},
      {"\u2764a\uFE0F", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    const VisibleLine line = visible_line(c.in);
    EXPECT_EQ(line.width, c.width);
    // Measuring the produced text again must give the same width, so the reported number and the
    // text cannot drift apart.
    EXPECT_EQ(display_width(line.text), c.width);
  }
}

TEST(VisibleLine, KeepsColorsAndEscapesEverythingElse) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"\x1b[31mred\x1b[0m", "\x1b[31mred\x1b[0m"},
      {"\x1b[1mopen", "\x1b[1mopen\x1b[0m"},  // a color left open is closed
      {"\x1b[2Jclear", "\\x1b[2Jclear"},
      {"\x1b]0;title\x07", "\\x1b]0;title\\x07"},
      {"cr\rdel\x7f", "cr\\x0ddel\\x7f"},
      {"c1\u0085", "c1\\xc2\\x85"},
      {"bidi\u202eevil\u2066", "bidi\\xe2\\x80\\xaeevil\\xe2\\x81\\xa6"},
      {"sep\u2028", "sep\\xe2\\x80\\xa8"},
      {"bad\xff\xc3", "bad\\xff\\xc3"},
      {"overlong\xc0\xaf", "overlong\\xc0\\xaf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    const VisibleLine line = visible_line(c.in);
    EXPECT_EQ(line.text, c.out);
    // An escape counts as the four characters it is shown as, so the width comes from the output,
    // not from the input bytes.
    EXPECT_EQ(line.width, display_width(c.out));
  }
}

TEST(Escape, KeepsNothingThatCommandsTheTerminal) {
  // Unlike visible_line, this keeps no color, and it spells out tabs and newlines too, so the
  // result stays on one line.
  EXPECT_EQ(escape("a\x1b[31mb\tc\nd"), "a\\x1b[31mb\\x09c\\x0ad");
  EXPECT_EQ(escape("grüße 漢"), "grüße 漢");
}

TEST(VisibleLines, SplitAtNewlinesWithOneFinalNewlineEndingTheLastLine) {
  // Empty text is one empty line, not zero lines. Of two final newlines only the last is dropped,
  // so "a\n\n" has a second, empty line.
  EXPECT_EQ(visible_lines("").size(), 1u);
  EXPECT_EQ(visible_lines("a\n").size(), 1u);
  EXPECT_EQ(visible_lines("a\n\n").size(), 2u);
  EXPECT_EQ(visible_lines("a\nb").size(), 2u);
}

TEST(VisibleLines, ReadOnlyWhatShows) {
  const std::string long_line(1'000'000, 'a');
  const VisibleLine line = visible_line(long_line, 10);
  EXPECT_EQ(line.text, std::string(10, 'a'));
  // Two wide characters fill four of the five columns and a third would cross the limit. The color
  // left open is closed after the cut.
  EXPECT_EQ(visible_line("\x1b[31m漢字漢", 5).text, "\x1b[31m漢字\x1b[0m");
  // The escape for \x01 needs four columns and only two are left, so it is dropped whole.
  EXPECT_EQ(visible_line("ab\x01", 4).text, "ab") << "an escape is not split";
  EXPECT_EQ(visible_line("\u2764\uFE0F", 1).text, "\u2764") << "a pictograph kept narrow where its second column does not fit";
  std::string many;
  for (int i = 0; i < 100'000; ++i) many += "line\r\n";
  // The first limit is the number of lines, the second the columns of each line.
  const auto lines = visible_lines(many, 3, 2);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2].text, "li");
  EXPECT_EQ(visible_lines("a\r\nb")[0].text, "a") << "CR LF ends a line too";
}

TEST(Cut, KeepsWholeCharactersAndClosesColors) {
  // Marks and color sequences take no columns, so the accent on the last kept letter stays after
  // the limit is reached. The blue case ends in two resets and is still 2 columns wide.
  struct Case {
    std::string in;
    std::size_t columns;
    std::string out;
    std::size_t width;
  } cases[] = {
      {"abcdef", 3, "abc", 3},
      {"abc", 5, "abc", 3},
      {"a漢字", 2, "a", 1},  // the wide character would cross the edge
      {"\x1b[34mblue\x1b[0m rest", 2, "\x1b[34mbl\x1b[0m\x1b[0m", 2},
      {"e\u0301e\u0301e", 2, "e\u0301e\u0301", 2},
      {"abc", 0, "", 0},
      {"\u2764\uFE0Fx", 2, "\u2764\uFE0F", 2},
      {"\u2764\uFE0Fx", 1, "\u2764", 1},  // without its second column the pictograph is narrow
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    const VisibleLine got = cut(visible_line(c.in), c.columns);
    EXPECT_EQ(got.text, c.out);
    EXPECT_EQ(got.width, c.width);
  }
}

}  // namespace
}  // namespace panels
