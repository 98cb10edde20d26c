// Caller text made safe for a message or a terminal, under the names the units
// library and others use: the same escaping as printable() and quoted().
//
//   escape_text("a\x1b[2Jb")   // a\x1b[2Jb, the escape byte shown, not sent
#pragma once

#include <string>
#include <string_view>

#include "contract/Printable.hpp"

namespace quillgraph {

inline std::string escape_text(std::string_view text) { return printable(text); }

// escape_text in double quotes, for naming a file or a value in a message.
inline std::string quoted_text(std::string_view text) { return quoted(text); }

}  // namespace quillgraph
