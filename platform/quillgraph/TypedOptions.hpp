// The options of a plot as a struct, for C++ callers who want the compiler to
// check option names and kinds. It converts to the keyword set that every
// entry point takes; only the fields given become entries, in this order.
//
//   auto plot = lineplot(xs, ys, TypedOptions{.title = "speed", .width = 60, .ylim = {0, 120}});
//
// A misspelt field does not compile, and neither does a value of the wrong kind.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "contract/KeywordSet.hpp"
#include "contract/Type.hpp"
#include "contract/Value.hpp"

namespace quillgraph {

// Axis limits, written {low, high}; left out, the limits come from the data.
struct Limits {
  Limits() = default;
  Limits(double low, double high) : range(std::pair(low, high)) {}  // NOLINT(google-explicit-constructor)
  std::optional<std::pair<double, double>> range;
};

struct TypedOptions {
  // What a new plot is made with.
  // (Each field has an initializer, so that leaving fields out of a designated
  // initializer draws no missing-initializer warning.)
  std::optional<std::string> title{}, xlabel{}, ylabel{};
  std::optional<std::string> border{};  // a border style: "solid", "corners", "ascii", ...
  std::optional<std::int64_t> width{}, height{};
  Limits xlim{}, ylim{};
  std::optional<std::string> xscale{}, yscale{};  // "linear" or "log10"
  std::optional<std::int64_t> margin{}, padding{};
  std::optional<bool> compact{}, compact_labels{}, labels{}, unicode_exponent{};
  std::optional<Type> canvas{};  // type_of<BlockCanvas>(), ...
  // What one series is drawn with.
  std::optional<Value> color{};  // a color name, "light_" name, or palette index
  std::variant<std::monostate, std::string, std::vector<std::string>> name{};  // one name, or one a function
  std::optional<std::string> marker{};

  KeywordSet keywords() const;
  operator KeywordSet() const { return keywords(); }  // NOLINT(google-explicit-constructor)
};

}  // namespace quillgraph
