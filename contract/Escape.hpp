// Caller text made safe for a message or a terminal: control characters (C0,
// DEL, C1), bidirectional controls and bytes that are not valid UTF-8 are
// written as \xNN, one escape per byte; every other character stays as it is.
//
//   escape_text("a\x1b[2Jb")   // a\x1b[2Jb, the escape byte shown, not sent
#pragma once

#include <string>
#include <string_view>

namespace quillgraph {

std::string escape_text(std::string_view text);

// escape_text in double quotes, for naming a file or a value in a message.
std::string quoted_text(std::string_view text);

}  // namespace quillgraph
