// Text as the terminal shows it: display width, and labels made safe to print.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "contract/Printable.hpp"  // printable(): labels made safe to print

namespace quillgraph {

// Columns the text takes in a terminal: wide characters count two, combining
// marks none, and a narrow character followed by U+FE0F (emoji presentation,
// as in "❤\uFE0F") two. ANSI color sequences (ESC [ ... m) take no columns.
std::size_t display_width(std::string_view text);

// Pads `text` with spaces to `width` columns: on the left, the right, or both.
enum class Align { left, right, center };
std::string pad(std::string_view text, std::size_t width, Align align);

}  // namespace quillgraph
