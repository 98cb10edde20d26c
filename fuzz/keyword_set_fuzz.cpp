// Keyword sets from any names and values: two sets, one entry a line
// ("name=value"), the sets parted by a line "--". A value "i:12" is an
// integer, "d:1.5" a float, "b:1" a bool, "s:name" a symbol, "n:" nothing,
// anything else text. A set with a repeated name is refused with a message
// safe to print; otherwise it keeps its entries in order, and merging,
// removing names and finding them agree with a plain list; a set prints
// safely; and a misspelt option name gets the nearest known name within two
// edits, or none.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "contract/Contract.hpp"
#include "fuzz/Checks.hpp"
#include "platform/quillgraph/PlotOptions.hpp"

namespace {

using quillgraph::Keyword;
using quillgraph::KeywordSet;
using quillgraph::Value;

Value value_of(std::string_view text) {
  if (text.size() >= 2 && text[1] == ':') {
    const std::string rest(text.substr(2));
    switch (text[0]) {
      case 'i': return Value(static_cast<std::int64_t>(std::strtoll(rest.c_str(), nullptr, 10)));
      case 'd': return Value(std::strtod(rest.c_str(), nullptr));
      case 'b': return Value(rest == "1");
      case 's': return Value(quillgraph::Symbol{rest});
      case 'n': return Value(quillgraph::nothing);
      default: break;
    }
  }
  return Value(std::string(text));
}

struct Entries {
  std::vector<std::string> names;
  std::vector<Value> values;

  bool unique() const {
    for (std::size_t i = 0; i < names.size(); ++i)
      for (std::size_t j = 0; j < i; ++j)
        if (names[i] == names[j]) return false;
    return true;
  }
  std::optional<std::size_t> find(std::string_view name) const {
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return i;
    return std::nullopt;
  }
};

std::vector<Entries> read_sets(std::string_view bytes) {
  std::vector<Entries> sets(1);
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    const std::string_view line = bytes.substr(0, end);
    bytes = end == std::string_view::npos ? std::string_view{} : bytes.substr(end + 1);
    if (line == "--") {
      if (sets.size() == 2) break;
      sets.emplace_back();
      continue;
    }
    const std::size_t eq = line.find('=');
    sets.back().names.emplace_back(line.substr(0, eq));
    sets.back().values.push_back(value_of(eq == std::string_view::npos ? "n:" : line.substr(eq + 1)));
  }
  sets.resize(2);
  return sets;
}

void check_holds(const KeywordSet& k, const Entries& e) {
  QUILLFUZZ_CHECK(k.size() == e.names.size() && k.is_empty() == e.names.empty());
  std::size_t i = 0;
  for (const Keyword& entry : k) {
    QUILLFUZZ_CHECK(entry.name == e.names[i] && entry.value == e.values[i]);
    const Value* found = k.find(entry.name);
    QUILLFUZZ_CHECK(found && *found == e.values[i] && k.contains(entry.name));
    ++i;
  }
  QUILLFUZZ_CHECK(k.names() == e.names);
  std::ostringstream printed;
  printed << k;
  QUILLFUZZ_CHECK(quillfuzz::terminal_safe(printed.str()));
}

std::optional<KeywordSet> build(const Entries& e) {
  std::optional<KeywordSet> k;
  try {
    k = quillgraph::from_names_and_values(e.names, e.values);
    QUILLFUZZ_CHECK(e.unique());
    check_holds(*k, e);
  } catch (const quillgraph::KeywordError& err) {
    QUILLFUZZ_CHECK(!e.unique());
    QUILLFUZZ_CHECK(quillfuzz::terminal_safe(err.what()));
  }
  std::vector<Keyword> entries;
  for (std::size_t i = 0; i < e.names.size(); ++i) entries.push_back({e.names[i], e.values[i]});
  try {
    check_holds(KeywordSet(std::move(entries)), e);
    QUILLFUZZ_CHECK(k.has_value());
  } catch (const quillgraph::KeywordError& err) {
    QUILLFUZZ_CHECK(!k && quillfuzz::terminal_safe(err.what()));
  }
  return k;
}

// What merge(a, b) holds: a's names in order with b's value where b has the
// name, then b's other names in order.
Entries merged(const Entries& a, const Entries& b) {
  Entries m;
  for (std::size_t i = 0; i < a.names.size(); ++i) {
    m.names.push_back(a.names[i]);
    const auto j = b.find(a.names[i]);
    m.values.push_back(j ? b.values[*j] : a.values[i]);
  }
  for (std::size_t j = 0; j < b.names.size(); ++j)
    if (!a.find(b.names[j])) {
      m.names.push_back(b.names[j]);
      m.values.push_back(b.values[j]);
    }
  return m;
}

Entries without(const Entries& a, const std::vector<std::string>& names) {
  Entries kept;
  for (std::size_t i = 0; i < a.names.size(); ++i)
    if (std::find(names.begin(), names.end(), a.names[i]) == names.end()) {
      kept.names.push_back(a.names[i]);
      kept.values.push_back(a.values[i]);
    }
  return kept;
}

// Edits over bytes (insert, delete, substitute, swap two neighbours), by the full table.
std::size_t distance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> d((a.size() + 1) * (b.size() + 1));
  const auto at = [&](std::size_t i, std::size_t j) -> std::size_t& { return d[i * (b.size() + 1) + j]; };
  for (std::size_t i = 0; i <= a.size(); ++i) at(i, 0) = i;
  for (std::size_t j = 0; j <= b.size(); ++j) at(0, j) = j;
  for (std::size_t i = 1; i <= a.size(); ++i)
    for (std::size_t j = 1; j <= b.size(); ++j) {
      at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + (a[i - 1] != b[j - 1])});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
    }
  return at(a.size(), b.size());
}

const std::vector<std::string_view>& known_names() {
  static const auto known = [] {
    std::vector<std::string_view> names = quillgraph::plot_option_names();
    for (auto n : quillgraph::series_option_names()) names.push_back(n);
    names.push_back("canvas");
    return names;
  }();
  return known;
}

void check_suggestion(const std::string& name) {
  if (name.size() > 64) return;  // nothing that long is near a known name
  const auto& known = known_names();
  std::size_t nearest = 3;
  for (auto k : known) nearest = std::min(nearest, distance(name, k));
  const auto hint = quillgraph::suggest_option(name);
  QUILLFUZZ_CHECK(hint.has_value() == (nearest <= 2));
  if (hint) QUILLFUZZ_CHECK(std::find(known.begin(), known.end(), *hint) != known.end() && distance(name, *hint) == nearest);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto sets = read_sets(std::string_view(reinterpret_cast<const char*>(data), size));
  const auto a = build(sets[0]), b = build(sets[1]);
  if (a) {
    check_holds(merge(KeywordSet{}, *a), sets[0]);
    check_holds(merge(*a, KeywordSet{}), sets[0]);
    check_holds(remove_names(*a, sets[1].names), without(sets[0], sets[1].names));
    try {
      (void)a->get("\x1b[2J no such option \xff");
      QUILLFUZZ_CHECK(a->contains("\x1b[2J no such option \xff"));
    } catch (const quillgraph::KeywordError& e) {
      QUILLFUZZ_CHECK(quillfuzz::terminal_safe(e.what()));
    }
    try {
      quillgraph::check_option_names(*a, quillgraph::series_option_names(), "lineplot!");
    } catch (const quillgraph::KeywordError& e) {
      QUILLFUZZ_CHECK(quillfuzz::terminal_safe(e.what()));
    }
  }
  if (a && b) check_holds(merge(*a, *b), merged(sets[0], sets[1]));
  for (const auto& set : sets)
    for (std::size_t i = 0; i < set.names.size() && i < 8; ++i) check_suggestion(set.names[i]);
  return 0;
}
