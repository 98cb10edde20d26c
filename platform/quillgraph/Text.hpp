// Text as the terminal shows it: display width, and labels made safe to print.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillgraph {

// Columns the text takes in a terminal: wide characters count two, combining
// marks none. ANSI color sequences (ESC [ ... m) take no columns.
std::size_t display_width(std::string_view text);

// The text with invalid UTF-8, control characters and bidi controls written
// as \xNN escapes, so a label can neither break the layout, nor reorder what
// follows it, nor send commands to the terminal.
std::string printable(std::string_view text);

// Pads `text` with spaces to `width` columns: on the left, the right, or both.
enum class Align { left, right, center };
std::string pad(std::string_view text, std::size_t width, Align align);

}  // namespace quillgraph
