#include "contract/KeywordSet.hpp"

#include <cstdint>
#include <cstring>
#include <algorithm>
#include <bit>
#include <functional>
#include <iterator>
#include <limits>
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

// An open-addressing table of positions in a list of names, for sets too
// large to scan. A slot is 32 bits: a position + 1 in the low bits and as
// many bits of the name's hash as are left above them, so that a probe looks
// at a name only when those agree, and the table of a 10^5-entry set (512 KB)
// stays in a core's cache.
class NameTable {
 public:
  explicit NameTable(std::size_t count) {
    if (count >= (std::size_t{1} << 30))
      throw KeywordError("a keyword set of " + std::to_string(count) + " entries is too large");
    index_bits_ = static_cast<unsigned>(std::bit_width(count + 1));
    mask_ = std::bit_ceil(std::max<std::size_t>(16, count + count / 4)) - 1;
    slots_.assign(mask_ + 1, 0);
  }

  // The position of `name`, or `absent`; `name_at(i)` gives the name at position i.
  template <class NameAt>
  std::size_t find(std::string_view name, const NameAt& name_at) const noexcept {
    const std::size_t h = std::hash<std::string_view>{}(name);
    const std::uint32_t tag = tag_of(h);
    for (std::size_t s = h & mask_;; s = (s + 1) & mask_) {
      const std::uint32_t slot = slots_[s];
      if (slot == 0) return absent;
      if ((slot & ~index_mask()) == tag && same_name(name_at((slot & index_mask()) - 1), name))
        return (slot & index_mask()) - 1;
    }
  }

  // Adds position i for `name` unless the name is there already; gives the
  // position it already had, or `absent` when it was added.
  template <class NameAt>
  std::size_t insert(std::string_view name, std::size_t i, const NameAt& name_at) noexcept {
    const std::size_t h = std::hash<std::string_view>{}(name);
    const std::uint32_t tag = tag_of(h);
    for (std::size_t s = h & mask_;; s = (s + 1) & mask_) {
      const std::uint32_t slot = slots_[s];
      if (slot == 0) {
        slots_[s] = tag | static_cast<std::uint32_t>(i + 1);
        return absent;
      }
      if ((slot & ~index_mask()) == tag && same_name(name_at((slot & index_mask()) - 1), name))
        return (slot & index_mask()) - 1;
    }
  }

 private:
  std::uint32_t index_mask() const noexcept { return (std::uint32_t{1} << index_bits_) - 1; }
  // The hash's top bits, above the position bits of a slot.
  std::uint32_t tag_of(std::size_t h) const noexcept {
    return static_cast<std::uint32_t>(h >> 32) & ~index_mask();
  }

  unsigned index_bits_ = 0;
  std::size_t mask_ = 0;
  std::vector<std::uint32_t> slots_;
};

// A table of the names of `entries`; duplicates keep their first position.
NameTable table_of(const std::vector<Keyword>& entries) {
  NameTable table(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i)
    table.insert(entries[i].name, i, [&](std::size_t at) -> std::string_view { return entries[at].name; });
  return table;
}

std::size_t index_of(const std::vector<Keyword>& entries, std::string_view name) noexcept {
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (same_name(entries[i].name, name)) return i;
  return absent;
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
  NameTable seen(entries.size());
  auto name_at = [&](std::size_t at) -> std::string_view { return entries[at].name; };
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (seen.insert(entries[i].name, i, name_at) != absent) duplicate(entries[i].name);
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
  std::vector<std::string_view> listed(std::begin(names), std::end(names));
  NameTable table(listed.size());
  auto name_at = [&](std::size_t at) { return listed[at]; };
  for (std::size_t i = 0; i < listed.size(); ++i) table.insert(listed[i], i, name_at);
  for (const Keyword& e : entries)
    if (table.find(e.name, name_at) == absent) kept.push_back(e);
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
  if (names.size() * names.size() <= scan_limit) {
    std::vector<Keyword> entries;
    entries.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) entries.emplace_back(names[i], values[i]);
    return KeywordSet(std::move(entries));
  }
  // Names are checked as they are read, so the entries are written once.
  NameTable seen(names.size());
  auto name_at = [&](std::size_t at) -> std::string_view { return names[at]; };
  for (std::size_t i = 0; i < names.size(); ++i)
    if (seen.insert(names[i], i, name_at) != absent) duplicate(names[i]);
  KeywordSet out;
  out.entries_.reserve(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) out.entries_.emplace_back(names[i], values[i]);
  return out;
}

KeywordSet merge(const KeywordSet& a, const KeywordSet& b) {
  KeywordSet out;
  if (a.entries_.size() * b.entries_.size() <= scan_limit && b.entries_.size() <= 64) {
    out.entries_.reserve(a.entries_.size() + b.entries_.size());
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
  // One pass over each set; pages reserved for entries never needed are
  // never touched.
  out.entries_.reserve(a.entries_.size() + b.entries_.size());
  const NameTable in_b = table_of(b.entries_);
  auto b_name = [&](std::size_t at) -> std::string_view { return b.entries_[at].name; };
  std::vector<bool> in_a(b.entries_.size(), false);
  for (const Keyword& e : a.entries_) {
    const std::size_t j = in_b.find(e.name, b_name);
    if (j == absent) {
      out.entries_.push_back(e);
    } else {
      out.entries_.emplace_back(e.name, b.entries_[j].value);
      in_a[j] = true;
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
