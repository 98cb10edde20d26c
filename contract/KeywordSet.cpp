#include "contract/KeywordSet.hpp"

#include <cstdint>
#include <cstring>
#include <iterator>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "contract/Printable.hpp"

namespace quillgraph {

namespace {

// Option names mostly differ in length or first letter, so those are looked
// at before the characters are compared.
bool same_name(std::string_view a, std::string_view b) noexcept {
  return a.size() == b.size() &&
         (a.empty() || (a[0] == b[0] && std::memcmp(a.data(), b.data(), a.size()) == 0));
}

constexpr std::size_t absent = static_cast<std::size_t>(-1);

// Up to this many name comparisons a plain scan beats building a hash index;
// beyond it every operation hashes, so large sets cost linear time.
constexpr std::size_t scan_limit = 256;

using NameIndex = std::unordered_map<std::string_view, std::size_t>;

std::size_t index_of(const std::vector<Keyword>& entries, std::string_view name) noexcept {
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (same_name(entries[i].name, name)) return i;
  return absent;
}

NameIndex index_names(const std::vector<Keyword>& entries) {
  NameIndex index;
  index.reserve(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) index.emplace(entries[i].name, i);
  return index;
}

[[noreturn]] void duplicate(const std::string& name) {
  throw KeywordError("the option '" + printable(name) + "' is given twice in one keyword set");
}

void check_unique(const std::vector<Keyword>& entries) {
  if (entries.size() * entries.size() <= scan_limit) {
    for (std::size_t i = 1; i < entries.size(); ++i)
      for (std::size_t j = 0; j < i; ++j)
        if (same_name(entries[i].name, entries[j].name)) duplicate(entries[i].name);
    return;
  }
  std::unordered_set<std::string_view> seen;
  seen.reserve(entries.size());
  for (const Keyword& e : entries)
    if (!seen.insert(e.name).second) duplicate(e.name);
}

template <class Names>
std::vector<Keyword> without(const std::vector<Keyword>& entries, const Names& names) {
  std::vector<Keyword> kept;
  kept.reserve(entries.size());
  const auto count = static_cast<std::size_t>(std::size(names));
  if (count * entries.size() <= scan_limit) {
    for (const Keyword& e : entries) {
      bool listed = false;
      for (const auto& name : names)
        if (same_name(e.name, name)) {
          listed = true;
          break;
        }
      if (!listed) kept.push_back(e);
    }
    return kept;
  }
  std::unordered_set<std::string_view> listed(std::begin(names), std::end(names));
  for (const Keyword& e : entries)
    if (!listed.contains(e.name)) kept.push_back(e);
  return kept;
}

// Names of a set as a message shows them: escaped, and only the first few.
std::string name_list(const std::vector<Keyword>& entries) {
  constexpr std::size_t shown = 12;
  std::string known;
  for (std::size_t i = 0; i < entries.size() && i < shown; ++i) known += (i ? ", " : "") + printable(entries[i].name);
  if (entries.size() > shown) known += ", ... (" + std::to_string(entries.size()) + " in all)";
  return known.empty() ? "nothing" : known;
}

}  // namespace

KeywordSet::KeywordSet(std::initializer_list<Keyword> entries) : entries_(entries) { check_unique(entries_); }

KeywordSet::KeywordSet(std::vector<Keyword> entries) : entries_(std::move(entries)) { check_unique(entries_); }

const Value* KeywordSet::find(std::string_view name) const noexcept {
  const std::size_t i = index_of(entries_, name);
  return i == absent ? nullptr : &entries_[i].value;
}

const Value& KeywordSet::get(std::string_view name) const {
  if (const Value* v = find(name)) return *v;
  throw KeywordError("the keyword set has no option '" + printable(name) + "' (it holds: " + name_list(entries_) +
                     ")");
}

std::vector<std::string> KeywordSet::names() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const Keyword& e : entries_) out.push_back(e.name);
  return out;
}

std::ostream& operator<<(std::ostream& os, const KeywordSet& k) {
  os << '(';
  for (std::size_t i = 0; i < k.entries_.size(); ++i)
    os << (i ? ", " : "") << printable(k.entries_[i].name) << " = " << k.entries_[i].value;
  return os << ')';
}

KeywordSet from_names_and_values(const std::vector<std::string>& names, const std::vector<Value>& values) {
  if (names.size() != values.size())
    throw KeywordError("a keyword set needs as many values as names: got " + std::to_string(names.size()) +
                       " names and " + std::to_string(values.size()) + " values");
  std::vector<Keyword> entries;
  entries.reserve(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) entries.push_back(Keyword{names[i], values[i]});
  return KeywordSet(std::move(entries));
}

KeywordSet merge(const KeywordSet& a, const KeywordSet& b) {
  KeywordSet out;
  out.entries_.reserve(a.entries_.size() + b.entries_.size());
  if (a.entries_.size() * b.entries_.size() <= scan_limit && b.entries_.size() <= 64) {
    // The entries of b that a also holds are marked here, so that the second
    // pass need not look for them in a again.
    std::uint64_t in_a = 0;
    for (const Keyword& e : a.entries_) {
      const std::size_t j = index_of(b.entries_, e.name);
      if (j == absent) {
        out.entries_.push_back(e);
      } else {
        out.entries_.emplace_back(e.name, b.entries_[j].value);
        in_a |= std::uint64_t{1} << j;
      }
    }
    for (std::size_t j = 0; j < b.entries_.size(); ++j)
      if (!((in_a >> j) & 1)) out.entries_.push_back(b.entries_[j]);
    return out;
  }
  const NameIndex in_b = index_names(b.entries_);
  std::vector<bool> in_a(b.entries_.size(), false);
  for (const Keyword& e : a.entries_) {
    const auto j = in_b.find(e.name);
    if (j == in_b.end()) {
      out.entries_.push_back(e);
    } else {
      out.entries_.emplace_back(e.name, b.entries_[j->second].value);
      in_a[j->second] = true;
    }
  }
  for (std::size_t j = 0; j < b.entries_.size(); ++j)
    if (!in_a[j]) out.entries_.push_back(b.entries_[j]);
  return out;
}

// A subset of a set with unique names needs no second check.
KeywordSet remove_names(const KeywordSet& k, std::initializer_list<std::string_view> names) {
  KeywordSet out;
  out.entries_ = without(k.entries_, names);
  return out;
}

KeywordSet remove_names(const KeywordSet& k, const std::vector<std::string>& names) {
  KeywordSet out;
  out.entries_ = without(k.entries_, names);
  return out;
}

}  // namespace quillgraph
