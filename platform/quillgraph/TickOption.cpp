/*
 * Turns the loosely typed value of a tick option into a TickOption, or throws an error that names
 * the option. The two keywords are tried first, then an integer as a count, then a sequence of
 * reals. Symbols and texts left over after the keywords are rejected before the value is read as a
 * sequence.
 */
#include "platform/quillgraph/TickOption.hpp"

#include <limits>
#include <stdexcept>
#include <string>

#include "contract/Errors.hpp"
#include "contract/Printable.hpp"
#include "contract/Symbol.hpp"

namespace quillgraph {

namespace {

constexpr std::size_t most_given_values = 1000;

bool named(const Value& v, std::string_view name) {
  if (const auto* s = v.get_if<Symbol>()) return s->name() == name;
  if (const auto* t = v.get_if<std::string>()) return *t == name;
  return false;
}

}  // namespace

TickOption TickOption::from_value(const Value& v, std::string_view option) {
  if (named(v, "limits")) return limits();
  if (named(v, "auto")) return automatic();
  if (const auto* n = v.get_if<std::int64_t>()) {
    if (*n < 1)
      throw std::invalid_argument("option '" + std::string(option) + "': a count of ticks must be at least 1, got " +
                                  std::to_string(*n));
    return {Kind::count, *n, {}};
  }
  if (v.is<Symbol>() || v.is<std::string>())
    throw std::invalid_argument("option '" + std::string(option) + "' is :limits, :auto, a count or values, got " +
                                printable(v.repr()));
  if (auto values = v.numbers(most_given_values)) return {Kind::values, 0, std::move(*values)};
  // A second read without the cap tells a sequence that is merely too long, such as 1001 reals,
  // from a value of the wrong type.
  if (v.numbers(std::numeric_limits<std::size_t>::max()))
    throw std::invalid_argument("option '" + std::string(option) + "' takes at most " +
                                std::to_string(most_given_values) + " values");
  throw_keyword_type_error(option, ":limits, :auto, Int64 or a sequence of reals", v);
}

}  // namespace quillgraph
