// Caller text made safe to quote in a message or to print on a terminal:
// control characters (C0, DEL, C1), bidirectional controls, line and paragraph
// separators and invalid UTF-8 are written as \xNN, one escape per byte.
//
//   escaped_text("kg\x1b[2J")  // "kg\\x1b[2J"
#pragma once

#include <string>
#include <string_view>

namespace quillgraph {

std::string escaped_text(std::string_view text);

}  // namespace quillgraph
