// A text cut into pieces of whole lines, to be parsed side by side.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace columns {

// Offsets where the pieces of text[begin, end) start, then `end`: each piece
// about `bytes` long and ending just after a line end (the last at `end`).
std::vector<std::size_t> cut_lines(std::string_view text, std::size_t begin, std::size_t bytes);

}  // namespace columns
