// The known name closest to a misspelt one, for "did you mean ...?" hints.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillgraph {

// Edits from one text to the other: insertions, deletions and substitutions
// of one byte, and swaps of two neighbouring bytes ("widht" is one from "width").
std::size_t edit_distance(std::string_view a, std::string_view b);

// The first of `known` nearest to `name`, within `most` edits; none when no
// name is that near. `name` itself counts when it is known.
std::optional<std::string> closest_name(std::string_view name, const std::vector<std::string_view>& known,
                                        std::size_t most = 2);

}  // namespace quillgraph
