/*
 * Runs escaped_text over a table of raw and expected strings. Controls, bidirectional and
 * line-separator characters and malformed UTF-8 must come out as one lower-case \xNN for each
 * byte, while other text passes unchanged.
 */
#include "contract/EscapedText.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quillgraph {
namespace {

TEST(EscapedText, WritesEveryUnsafeByteAsAnEscape) {
  struct Case {
    const char* name;
    // These are std::string and not C strings so that the NUL row can state its length:
    // std::string("a\0b", 3) keeps all three bytes, where a bare literal would end at the NUL.
    std::string text, expected;
  } cases[] = {
      {"plain text stays", "height (m s⁻¹)", "height (m s⁻¹)"},
      {"an escape sequence", "a\x1b[2Jb", "a\\x1b[2Jb"},
      {"tab, newline, DEL", "a\tb\nc\x7f", "a\\x09b\\x0ac\\x7f"},
      {"a C1 control, U+009B", "a\xc2\x9b" "b", "a\\xc2\\x9bb"},
      {"right-to-left override, U+202E", "a\xe2\x80\xae" "b", "a\\xe2\\x80\\xaeb"},
      {"isolates, U+2066..U+2069", "\xe2\x81\xa6\xe2\x81\xa9", "\\xe2\\x81\\xa6\\xe2\\x81\\xa9"},
      {"marks, U+200E, U+200F, U+061C", "\xe2\x80\x8e\xe2\x80\x8f\xd8\x9c", "\\xe2\\x80\\x8e\\xe2\\x80\\x8f\\xd8\\x9c"},
      {"line separator, U+2028", "a\xe2\x80\xa8" "b", "a\\xe2\\x80\\xa8b"},
      {"invalid UTF-8", "a\xff\xc3", "a\\xff\\xc3"},
      {"an overlong encoding", "\xc0\xaf", "\\xc0\\xaf"},
      {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"zero width space stays, U+200B", "a\xe2\x80\x8b" "b", "a\xe2\x80\x8b" "b"},
      {"a NUL byte", std::string("a\0b", 3), "a\\x00b"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(escaped_text(c.text), c.expected);
  }
}

}  // namespace
}  // namespace quillgraph
