// Reading the option values of panels and grids, with errors that name the
// operation, the option and the value given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "contract/KeywordSet.hpp"
#include "contract/Value.hpp"

namespace panels::detail {

enum class Align { left, center, right };

// A whole number in [low, high]; nothing gives no value.
std::optional<std::size_t> count_option(std::string_view operation, std::string_view name,
                                        const quillgraph::Value& v, std::int64_t low, std::int64_t high);
// A text, shown escaped; nothing gives the empty text.
std::string text_option(std::string_view name, const quillgraph::Value& v);
bool bool_option(std::string_view name, const quillgraph::Value& v, bool otherwise);
// :left, :center or :right, as a symbol or a text; nothing gives `otherwise`.
Align align_option(std::string_view operation, std::string_view name, const quillgraph::Value& v, Align otherwise);
// An error naming the first option left in `rest`, and the known ones.
void refuse_unknown(std::string_view operation, const quillgraph::KeywordSet& rest, std::string_view known);

}  // namespace panels::detail
