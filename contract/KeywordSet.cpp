#include "contract/KeywordSet.hpp"

#include <cstdint>
#include <cstring>
#include <utility>

namespace quillgraph {

namespace {

// Option names mostly differ in length or first letter, so those are looked
// at before the characters are compared.
bool same_name(std::string_view a, std::string_view b) noexcept {
  return a.size() == b.size() &&
         (a.empty() || (a[0] == b[0] && std::memcmp(a.data(), b.data(), a.size()) == 0));
}

constexpr std::size_t absent = static_cast<std::size_t>(-1);

std::size_t index_of(const std::vector<Keyword>& entries, std::string_view name) noexcept {
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (same_name(entries[i].name, name)) return i;
  return absent;
}

void check_unique(const std::vector<Keyword>& entries) {
  for (std::size_t i = 1; i < entries.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (same_name(entries[i].name, entries[j].name))
        throw KeywordError("the option '" + entries[i].name + "' is given twice in one keyword set");
}

template <class Names>
std::vector<Keyword> without(const std::vector<Keyword>& entries, const Names& names) {
  std::vector<Keyword> kept;
  kept.reserve(entries.size());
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

}  // namespace

KeywordSet::KeywordSet(std::initializer_list<Keyword> entries) : entries_(entries) { check_unique(entries_); }

KeywordSet::KeywordSet(std::vector<Keyword> entries) : entries_(std::move(entries)) { check_unique(entries_); }

const Value* KeywordSet::find(std::string_view name) const noexcept {
  const std::size_t i = index_of(entries_, name);
  return i == absent ? nullptr : &entries_[i].value;
}

const Value& KeywordSet::get(std::string_view name) const {
  if (const Value* v = find(name)) return *v;
  std::string known;
  for (const Keyword& e : entries_) known += (known.empty() ? "" : ", ") + e.name;
  throw KeywordError("the keyword set has no option '" + std::string(name) + "' (it holds: " +
                     (known.empty() ? "nothing" : known) + ")");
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
    os << (i ? ", " : "") << k.entries_[i].name << " = " << k.entries_[i].value;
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
  // The first 64 entries of b that a also holds are marked here, so that the
  // second pass need not look for them in a again.
  std::uint64_t in_a = 0;
  for (const Keyword& e : a.entries_) {
    const std::size_t j = index_of(b.entries_, e.name);
    if (j == absent) {
      out.entries_.push_back(e);
    } else {
      out.entries_.emplace_back(e.name, b.entries_[j].value);
      if (j < 64) in_a |= std::uint64_t{1} << j;
    }
  }
  for (std::size_t j = 0; j < b.entries_.size(); ++j) {
    const bool taken = j < 64 ? (in_a >> j) & 1 : a.contains(b.entries_[j].name);
    if (!taken) out.entries_.push_back(b.entries_[j]);
  }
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
