// An ordered set of named options with unique names. Callers write one as a
// braced list: `{{"title", "sine"}, {"width", 60}}`.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "contract/Value.hpp"

namespace quillgraph {

namespace detail {
template <class>
inline constexpr bool always_false = false;
class NameIndex;

// The index of a set's names, built once and shared by the set's copies;
// counted out of line (KeywordSet.cpp), so that this header needs no <memory>.
class SharedNameIndex {
 public:
  SharedNameIndex() noexcept = default;
  // A new index with room for `count` names, not yet shared.
  explicit SharedNameIndex(std::size_t count);
  SharedNameIndex(const SharedNameIndex& other) noexcept;
  SharedNameIndex(SharedNameIndex&& other) noexcept;
  SharedNameIndex& operator=(SharedNameIndex other) noexcept;
  ~SharedNameIndex();

  explicit operator bool() const noexcept { return node_ != nullptr; }
  const NameIndex* operator->() const noexcept;
  // The index being built, before it is shared.
  NameIndex& edit() noexcept;

 private:
  struct Node;
  Node* node_ = nullptr;
};
}  // namespace detail

struct Keyword {
  std::string name;
  Value value;

  friend bool operator==(const Keyword&, const Keyword&) = default;
};

class KeywordSet {
 public:
  using Entries = std::vector<Keyword>;
  using const_iterator = Entries::const_iterator;

  KeywordSet() noexcept;
  // A duplicate name is a KeywordError naming it.
  KeywordSet(std::initializer_list<Keyword> entries);
  explicit KeywordSet(std::vector<Keyword> entries);
  // Out of line, so that a set written in braces instantiates no copying or
  // destroying of its entries where it is written.
  KeywordSet(const KeywordSet& other);
  KeywordSet(KeywordSet&& other) noexcept;
  KeywordSet& operator=(const KeywordSet& other);
  KeywordSet& operator=(KeywordSet&& other) noexcept;
  ~KeywordSet();

  // `{"title", "x"}` where a set was meant: a set is a list of entries, each
  // in its own braces. Refused with a message at compile time.
  template <class Refused = void>
  KeywordSet(std::string_view, const Value&) {
    static_assert(detail::always_false<Refused>,
                  "one option in single braces is not a keyword set: put each option in its own braces, "
                  "{{\"title\", \"x\"}} or {{\"title\", \"x\"}, {\"width\", 60}}");
  }

  bool is_empty() const noexcept { return entries_.empty(); }
  std::size_t size() const noexcept { return entries_.size(); }
  bool contains(std::string_view name) const noexcept { return find(name) != nullptr; }
  // The value of `name`; a KeywordError naming it when it is absent.
  const Value& get(std::string_view name) const;
  // The value of `name`, or null when it is absent.
  const Value* find(std::string_view name) const noexcept;
  std::vector<std::string> names() const;

  const_iterator begin() const noexcept { return entries_.begin(); }
  const_iterator end() const noexcept { return entries_.end(); }
  const Keyword& operator[](std::size_t i) const { return entries_.at(i); }

  friend bool operator==(const KeywordSet& a, const KeywordSet& b) { return a.entries_ == b.entries_; }
  friend std::ostream& operator<<(std::ostream& os, const KeywordSet& k);

 private:
  friend KeywordSet from_names_and_values(const std::vector<std::string>& names, const std::vector<Value>& values);
  friend KeywordSet merge(const KeywordSet& a, const KeywordSet& b);
  friend KeywordSet remove_names(const KeywordSet& k, std::initializer_list<std::string_view> names);
  friend KeywordSet remove_names(const KeywordSet& k, const std::vector<std::string>& names);

  // A set built from more than a few entries keeps the index that checked
  // its names, shared by its copies, to find names in it; a set without one
  // (small, or made by merge or remove_names) is scanned.
  void index_entries();

  Entries entries_;
  detail::SharedNameIndex index_;
};

// A set with no entries.
inline KeywordSet empty_set() { return KeywordSet{}; }

// The entries names[i] = values[i], in order; lists of unequal length or a
// repeated name are a KeywordError.
KeywordSet from_names_and_values(const std::vector<std::string>& names, const std::vector<Value>& values);

// Every name of `a` in a's order, then the names of `b` that `a` lacks, in b's
// order; a name both hold takes b's value at a's position.
KeywordSet merge(const KeywordSet& a, const KeywordSet& b);

// The entries of `k` whose names are not listed, in k's order.
KeywordSet remove_names(const KeywordSet& k, std::initializer_list<std::string_view> names);
KeywordSet remove_names(const KeywordSet& k, const std::vector<std::string>& names);

}  // namespace quillgraph
