// Caller text shown safely: controls, C1, bidi controls and invalid UTF-8 escaped.
#include "contract/Escape.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quillgraph {
namespace {

// Escapes go byte by byte, as \x and two lowercase hex digits, so U+009B, stored as c2 9b, becomes
// two of them. Printable characters of several bytes pass unchanged. The last two cases have the
// form of UTF-8 but encode U+D800 and 0x110000, which are no valid characters.
TEST(EscapeText, EscapesWhatCouldCommandOrReorderTheTerminal) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"plain text", "plain text"},
      {"", ""},
      {"caf\u00e9 \u6f22\u5b57 \U0001F600", "caf\u00e9 \u6f22\u5b57 \U0001F600"},
      {"a\x1b[2Jb", "a\\x1b[2Jb"},
      {"tab\tnew\nline\r", "tab\\x09new\\x0aline\\x0d"},
      {std::string("nul\0end", 7), "nul\\x00end"},
      {"del\x7f", "del\\x7f"},
      {"c1 \u009b31m", "c1 \\xc2\\x9b31m"},             // CSI as one C1 character
      {"rtl \u202e evil", "rtl \\xe2\\x80\\xae evil"},  // right-to-left override
      {"iso \u2066x\u2069", "iso \\xe2\\x81\\xa6x\\xe2\\x81\\xa9"},
      {"bad \xff\xfe", "bad \\xff\\xfe"},
      {"cut \xe6\xbc", "cut \\xe6\\xbc"},
      {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
      {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
      {"beyond \xf4\x90\x80\x80", "beyond \\xf4\\x90\\x80\\x80"},
  };
  for (const Case& c : cases) {
    // The trace shows the escaped text, so a failure does not send the raw control bytes to the
    // terminal.
    SCOPED_TRACE(c.out);
    EXPECT_EQ(escape_text(c.in), c.out);
  }
  EXPECT_EQ(quoted_text("a\x1b"), "\"a\\x1b\"");
}

}  // namespace
}  // namespace quillgraph
