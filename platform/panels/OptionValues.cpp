/*
 * Turns an option's Value into the C++ type its user needs, or throws. The readers keep one order:
 * a missing value gives the fallback or an empty result, a value of another type is a type error,
 * and one of the right type but outside the accepted range or words is a PanelError.
 */
#include "platform/panels/OptionValues.hpp"

#include "contract/Errors.hpp"
#include "contract/Symbol.hpp"
#include "platform/panels/PanelError.hpp"
#include "platform/panels/VisibleText.hpp"

namespace panels::detail {

namespace {

// Does not return, so the readers can use their pointer right after the check.
[[noreturn]] void wrong_kind(std::string_view name, std::string_view required, const quillgraph::Value& v) {
  quillgraph::throw_keyword_type_error(name, std::string(required), v);
}

}  // namespace

// Both bounds are included. `low` must be 0 or more, or a negative number could pass the check and
// wrap to a huge size in the cast.
std::optional<std::size_t> count_option(std::string_view operation, std::string_view name,
                                        const quillgraph::Value& v, std::int64_t low, std::int64_t high) {
  if (v.is_nothing()) return std::nullopt;
  const std::int64_t* n = v.get_if<std::int64_t>();
  if (!n) wrong_kind(name, "Int64", v);
  if (*n < low || *n > high)
    throw PanelError(std::string(operation) + ": option '" + std::string(name) + "' must be between " +
                     std::to_string(low) + " and " + std::to_string(high) + ", got " + std::to_string(*n));
  return static_cast<std::size_t>(*n);
}

std::string text_option(std::string_view name, const quillgraph::Value& v) {
  if (v.is_nothing()) return {};
  const std::string* s = v.get_if<std::string>();
  if (!s) wrong_kind(name, "Text", v);
  return escape(*s);
}

bool bool_option(std::string_view name, const quillgraph::Value& v, bool otherwise) {
  if (v.is_nothing()) return otherwise;
  const bool* b = v.get_if<bool>();
  if (!b) wrong_kind(name, "Bool", v);
  return *b;
}

// The match is exact: the text "Left" is a PanelError, while a number is a type error.
Align align_option(std::string_view operation, std::string_view name, const quillgraph::Value& v, Align otherwise) {
  if (v.is_nothing()) return otherwise;
  std::string_view word;
  if (const auto* s = v.get_if<quillgraph::Symbol>())
    word = s->name();
  else if (const auto* t = v.get_if<std::string>())
    word = *t;
  else
    wrong_kind(name, "Symbol", v);
  if (word == "left") return Align::left;
  if (word == "center") return Align::center;
  if (word == "right") return Align::right;
  throw PanelError(std::string(operation) + ": option '" + std::string(name) +
                   "' must be :left, :center or :right, got " + escape(v.repr()));
}

void refuse_unknown(std::string_view operation, const quillgraph::KeywordSet& rest, std::string_view known) {
  if (rest.is_empty()) return;
  throw PanelError(std::string(operation) + ": unknown option '" + escape(rest[0].name) + "' (known: " +
                   std::string(known) + ")");
}

}  // namespace panels::detail
