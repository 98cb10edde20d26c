// Where an axis has ticks: the value of the options `xticks` and `yticks`
// (see Ticks.hpp for how they are placed).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "contract/Value.hpp"

namespace quillgraph {

struct TickOption {
  enum class Kind { limits, automatic, count, values };
  Kind kind = Kind::limits;
  std::int64_t count = 0;      // for Kind::count, at least 1
  std::vector<double> values;  // for Kind::values

  static TickOption limits() { return {}; }
  static TickOption automatic() { return {Kind::automatic, 0, {}}; }

  // From an option value: :limits, :auto (as symbols or texts), a count, or
  // a sequence of reals. Anything else is an error naming `option`.
  static TickOption from_value(const Value& v, std::string_view option);

  friend bool operator==(const TickOption&, const TickOption&) = default;
};

}  // namespace quillgraph
