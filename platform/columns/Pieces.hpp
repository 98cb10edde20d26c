// A text cut into pieces of whole lines, to be parsed side by side.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace columns {

// Pieces of text[begin, end) about `bytes` long, known in advance so that
// each can find its own ends: there are `pieces_of` of them, and piece k
// starts at `piece_start` k, the first line start at or after begin + k *
// bytes (`end` for k = pieces, and where no line starts). A line longer than
// `bytes` leaves empty pieces before it.
std::size_t pieces_of(std::string_view text, std::size_t begin, std::size_t bytes) noexcept;
std::size_t piece_start(std::string_view text, std::size_t begin, std::size_t bytes, std::size_t k) noexcept;

// Where all the pieces start, then `end`.
std::vector<std::size_t> cut_lines(std::string_view text, std::size_t begin, std::size_t bytes);

}  // namespace columns
