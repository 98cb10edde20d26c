#include "contract/Printable.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quillgraph {
namespace {

// Everything that could act on the terminal is shown as the escapes of its
// bytes; everything else passes unchanged.
TEST(Printable, EscapesWhatWouldActOnTheTerminal) {
  struct Case {
    std::string text, shown;
  } cases[] = {
      {"plain ünïcode ×10⁶ 日本", "plain ünïcode ×10⁶ 日本"},
      {"a\nb\x1b", "a\\x0ab\\x1b"},
      {"\x1b]0;pwned\x07\x1b[2J", "\\x1b]0;pwned\\x07\\x1b[2J"},
      {"del\x7f", "del\\x7f"},
      {"\xc3(", "\\xc3("},
      {"\x9b" "31m", "\\x9b31m"},                    // C1 CSI as a single byte (invalid UTF-8)
      {"\u009b" "31m", "\\xc2\\x9b31m"},             // C1 CSI as U+009B
      {"\u0085", "\\xc2\\x85"},
      {"abc\u202Edef", "abc\\xe2\\x80\\xaedef"},     // right-to-left override
      {"\u202A\u202B\u202C\u202D", "\\xe2\\x80\\xaa\\xe2\\x80\\xab\\xe2\\x80\\xac\\xe2\\x80\\xad"},
      {"\u2066x\u2069", "\\xe2\\x81\\xa6x\\xe2\\x81\\xa9"},
      {"\u2067\u2068", "\\xe2\\x81\\xa7\\xe2\\x81\\xa8"},
      {"\u200E\u200F", "\\xe2\\x80\\x8e\\xe2\\x80\\x8f"},
      {"line\u2028para\u2029", "line\\xe2\\x80\\xa8para\\xe2\\x80\\xa9"},
      {"\u061C", "\\xd8\\x9c"},
      {"👩\u200D💻 e\u0301 ❤\uFE0F", "👩\u200D💻 e\u0301 ❤\uFE0F"},  // joiners and selectors are text
      {std::string("nul\0!", 5), "nul\\x00!"},
      {"tab\tnew\nline\r", "tab\\x09new\\x0aline\\x0d"},
      {"cut \xe6\xbc", "cut \\xe6\\xbc"},                          // truncated sequence
      {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
      {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
      {"beyond \xf4\x90\x80\x80", "beyond \\xf4\\x90\\x80\\x80"},  // past U+10FFFF
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(printable(c.text), c.shown);
  }
}

TEST(Printable, QuotedEscapesQuotesAndBackslashesToo) {
  EXPECT_EQ(quoted("a\"b\\c"), "\"a\\\"b\\\\c\"");
  EXPECT_EQ(quoted("\x1b[2J\u202E"), "\"\\x1b[2J\\xe2\\x80\\xae\"");
  EXPECT_EQ(quoted(""), "\"\"");
}

}  // namespace
}  // namespace quillgraph

namespace {

TEST(Clipped, CutsLongTextAtACharacterBoundaryAndMarksTheCut) {
  EXPECT_EQ(quillgraph::clipped("short", 10), "short");
  EXPECT_EQ(quillgraph::clipped("abcdefghij", 4), "abcd…");
  // "é" is two bytes: a cut inside it moves back before it.
  EXPECT_EQ(quillgraph::clipped("abcé", 4), "abc…");
  EXPECT_EQ(quillgraph::clipped(std::string(5000, 'x')).size(), 200u + std::string("…").size());
}

}  // namespace

