// What a terminal query may hold, and how a message shows one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace imageterm::detail {

// Whether `query` holds the program's own control sequences and nothing
// else: CSI sequences, strings (OSC ended by BEL or ST; DCS, APC, PM ended
// by ST) and short escape sequences.
bool is_query_text(std::string_view query) noexcept;

// How many device attributes requests the query holds: each gets a reply of
// the same form as the sentinel's, all of which must be read.
std::size_t requests_in(std::string_view query);

// The bytes as a message can show them: every byte that is not printable as
// \xNN, and at most 64 of them.
std::string shown(std::string_view bytes);

}  // namespace imageterm::detail
