#include "platform/quillgraph/Text.hpp"

#include <gtest/gtest.h>

namespace quillgraph {
namespace {

TEST(Text, DisplayWidth) {
  struct Case {
    const char* text;
    std::size_t width;
  } cases[] = {
      {"", 0},          {"abc", 3},         {"×10⁶", 4},          {"日本", 4},
      {"e\u0301", 1},   {"\x1b[31mred\x1b[0m", 3}, {"\xff", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(display_width(c.text), c.width);
  }
}

TEST(Text, PrintableEscapesControlsAndInvalidBytes) {
  EXPECT_EQ(printable("plain ünïcode"), "plain ünïcode");
  EXPECT_EQ(printable("a\nb\x1b"), "a\\x0ab\\x1b");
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
  EXPECT_EQ(pad("ab", 5, Align::center), " ab  ");
  EXPECT_EQ(pad("日本", 5, Align::right), " 日本");
  EXPECT_EQ(pad("toolong", 3, Align::left), "toolong");
}

}  // namespace
}  // namespace quillgraph
