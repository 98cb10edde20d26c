// Text as the terminal shows it: display width, and labels made safe to print.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "contract/Printable.hpp"  // printable(): labels made safe to print

namespace quillgraph {

// Columns the text takes in a terminal: wide characters count two, combining
// marks none, and a narrow character followed by U+FE0F (emoji presentation,
// as in "❤\uFE0F") two. ANSI color sequences (ESC [ ... m) take no columns.
std::size_t display_width(std::string_view text);

// Pads `text` with spaces to `width` columns: on the left, the right, or both.
enum class Align { left, right, center };
std::string pad(std::string_view text, std::size_t width, Align align);

// Text already safe to print, in at most `columns` columns: whole when it
// fits, else as many characters as fit before a closing "…" (nothing for 0).
std::string cut_to(std::string_view text, std::size_t columns);

// Text already safe to print, broken at spaces into lines of at most
// `columns` columns; a word longer than a line is cut (cut_to).
std::vector<std::string> wrapped(std::string_view text, std::size_t columns);

}  // namespace quillgraph
