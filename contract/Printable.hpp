// Caller text made safe to show in a terminal or a message. Everything that
// could act on the terminal instead of being shown is written as \xNN escapes
// of its bytes: invalid UTF-8, the C0 controls, DEL, the C1 controls (as a
// single byte or as U+0080-U+009F), and the bidirectional and line-separator
// controls that reorder or break a line (U+061C, U+200E, U+200F,
// U+202A-U+202E, U+2066-U+2069, U+2028, U+2029).
//
//   printable("\x1b]0;title\x07") == "\\x1b]0;title\\x07"
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace quillgraph {

namespace detail {
// What print(os, object) writes, run on a string stream (so that callers need
// no <sstream>).
std::string printed(void (*print)(std::ostream& os, const void* object), const void* object);
}  // namespace detail

std::string printable(std::string_view text);

// The text in double quotes, escaped as printable() does, with `"` and `\`
// escaped too: how a text value reads in a message.
std::string quoted(std::string_view text);

// At most `most` bytes of the text, cut at a character boundary, with "…"
// where it was cut: for quoting caller text in messages of bounded size.
std::string clipped(std::string_view text, std::size_t most = 200);

}  // namespace quillgraph
