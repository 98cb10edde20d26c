// The terminal's report of its character cell size, ESC "[6;" height ";"
// width "t", read out of whatever else the terminal sent around it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/quillgraph/TerminalHook.hpp"

namespace quillgraph::PictureExt {

// Asks the terminal for the pixel size of one character cell.
inline constexpr std::string_view cell_size_query = "\x1b[16t";

// The cell size in the leftmost report in `answer`: (true, height, width)
// when both numbers convert, a number that does not convert as nothing, and
// (false, nothing, nothing) when there is no report. Bytes that are not
// UTF-8 never stop the search. A failure of the pattern search other than
// "no match" throws std::runtime_error with PCRE2's message.
TerminalSpecs cell_size_from_answer(std::string_view answer);

// A run of ASCII digits as a signed 64-bit number; nothing for anything
// else (another script's digits, a sign, an empty run) or a number too
// large. Never throws.
std::optional<std::int64_t> parse_int64(std::string_view digits) noexcept;

namespace detail {
// How many times this process has compiled the report pattern: at most once.
int reply_pattern_compilations() noexcept;
}  // namespace detail

}  // namespace quillgraph::PictureExt
