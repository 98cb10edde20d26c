#include "contract/KeywordSet.hpp"

#include <algorithm>
#include <utility>

namespace quillgraph {

namespace {

void check_unique(const std::vector<Keyword>& entries) {
  for (std::size_t i = 1; i < entries.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (entries[i].name == entries[j].name)
        throw KeywordError("the option '" + entries[i].name + "' is given twice in one keyword set");
}

template <class Names>
std::vector<Keyword> without(const std::vector<Keyword>& entries, const Names& names) {
  std::vector<Keyword> kept;
  kept.reserve(entries.size());
  for (const Keyword& e : entries)
    if (std::find(names.begin(), names.end(), e.name) == names.end()) kept.push_back(e);
  return kept;
}

}  // namespace

KeywordSet::KeywordSet(std::initializer_list<Keyword> entries) : entries_(entries) { check_unique(entries_); }

KeywordSet::KeywordSet(std::vector<Keyword> entries) : entries_(std::move(entries)) { check_unique(entries_); }

const Value* KeywordSet::find(std::string_view name) const noexcept {
  for (const Keyword& e : entries_)
    if (e.name == name) return &e.value;
  return nullptr;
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
  for (const Keyword& e : a.entries_) {
    const Value* over = b.find(e.name);
    out.entries_.push_back(Keyword{e.name, over ? *over : e.value});
  }
  for (const Keyword& e : b.entries_)
    if (!a.contains(e.name)) out.entries_.push_back(e);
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
