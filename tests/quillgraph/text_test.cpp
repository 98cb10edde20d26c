/*
 * Checks the text helpers that measure, escape, pad, cut and wrap strings by the columns they take
 * on a terminal, not by bytes or code points. Each test feeds fixed strings to one helper and
 * compares the exact result; the cutting test also measures its result with display_width.
 */
#include "platform/quillgraph/Text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillgraph {
namespace {

TEST(Text, DisplayWidth) {
  // Each of the two CJK characters takes two columns; combining marks and color sequences take
  // none. The variation selector widens the heart to 2 but leaves x at 1, and an invalid byte
  // counts as 1.
  struct Case {
    const char* text;
    std::size_t width;
  } cases[] = {
      {"", 0},          {"abc", 3},         {"×10⁶", 4},          {"日本", 4},
      {"e\u0301", 1},   {"❤\uFE0F", 2},    {"❤", 1},             {"x\uFE0F", 1},   {"\x1b[31mred\x1b[0m", 3}, {"\xff", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(display_width(c.text), c.width);
  }
}

TEST(Text, PrintableEscapesControlsAndInvalidBytes) {
  EXPECT_EQ(printable("plain ünïcode"), "plain ünïcode");
  EXPECT_EQ(printable("a\nb\x1b"), "a\\x0ab\\x1b");
  // The byte c3 opens a two-byte sequence that "(" cannot continue, so only c3 is escaped and the
  // bracket stays. U+0085 below is valid UTF-8 but a control, so both its bytes are escaped.
  EXPECT_EQ(printable("\xc3("), "\\xc3(");
  EXPECT_EQ(printable("\u0085"), "\\xc2\\x85");
}

TEST(Text, PrintableEscapesBidiControls) {
  EXPECT_EQ(printable("a\u202Eb"), "a\\xe2\\x80\\xaeb");     // right-to-left override
  EXPECT_EQ(printable("\u2066x\u2069"), "\\xe2\\x81\\xa6x\\xe2\\x81\\xa9");  // isolate
  EXPECT_EQ(printable("\u200F\u061C"), "\\xe2\\x80\\x8f\\xd8\\x9c");
  EXPECT_EQ(printable("שלום"), "שלום");  // right-to-left letters themselves stay
}

TEST(Text, Pad) {
  EXPECT_EQ(pad("ab", 5, Align::left), "ab   ");
  EXPECT_EQ(pad("ab", 5, Align::right), "   ab");
  // Three columns are spare; the odd one goes to the right.
  EXPECT_EQ(pad("ab", 5, Align::center), " ab  ");
  EXPECT_EQ(pad("日本", 5, Align::right), " 日本");
  EXPECT_EQ(pad("toolong", 3, Align::left), "toolong");
}

TEST(Text, CutToColumns) {
  struct Case {
    const char* text;
    std::size_t columns;
    const char* cut;
  } cases[] = {
      {"falling", 7, "falling"}, {"falling", 6, "falli…"}, {"falling", 1, "…"},     {"falling", 0, ""},
      {"日本語", 5, "日本…"},     {"日本語", 4, "日…"},     {"e\u0301e\u0301e", 2, "e\u0301…"},
      {"\\x1bab", 4, "\\x1…"},  {"", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " in " << c.columns);
    const std::string cut = cut_to(c.text, c.columns);
    EXPECT_EQ(cut, c.cut);
    // The result can be narrower than asked: in 4 columns two wide characters and the ellipsis
    // would need 5, so one is kept and 3 are used.
    EXPECT_LE(display_width(cut), c.columns);
  }
}

TEST(Text, WrappedAtSpaces) {
  // In 12 columns "3 values left" would need 13, so the line breaks before "left". A word too long
  // for a line is cut with an ellipsis, runs of spaces become one, and empty text still gives one
  // empty line.
  struct Case {
    const char* text;
    std::size_t columns;
    std::vector<std::string> lines;
  } cases[] = {
      {"3 values left out: NaN or infinite", 40, {"3 values left out: NaN or infinite"}},
      {"3 values left out: NaN or infinite", 12, {"3 values", "left out:", "NaN or", "infinite"}},
      {"a verylongword b", 5, {"a", "very…", "b"}},
      {"two  spaces", 20, {"two spaces"}},
      {"", 5, {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " in " << c.columns);
    EXPECT_EQ(wrapped(c.text, c.columns), c.lines);
  }
}

}  // namespace
}  // namespace quillgraph
