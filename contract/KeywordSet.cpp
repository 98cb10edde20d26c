/*
 * Builds, searches, merges, filters and prints ordered lists of options whose names are unique.
 * Small sets are checked and searched by scanning; sets constructed with more than 16 entries get
 * a hash index, which both finds duplicates during building and serves later lookups. The index
 * holds positions rather than names, so it is valid only beside entries in the same order. Copies
 * of a set share one index through an atomic owner count. Results of merging and removing carry no
 * index and are scanned whatever their size.
 */
#include "contract/KeywordSet.hpp"

#include <atomic>
#include <cstdint>
#include <iterator>
#include <utility>

#include "contract/NameIndex.hpp"
#include "contract/Printable.hpp"

namespace quillgraph {

using detail::NameIndex;
using detail::same_name;

namespace {

constexpr std::size_t absent = NameIndex::absent;

// Sets up to this size are scanned: a few comparisons of lengths and first
// letters cost less than hashing a name. Larger ones keep an index.
constexpr std::size_t scan_size = 16;

std::size_t scan_for(const KeywordSet::Entries& entries, std::string_view name) noexcept {
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (same_name(entries[i].name, name)) return i;
  return absent;
}

[[noreturn]] void duplicate(const std::string& name) {
  throw KeywordError("the option '" + printable(name) + "' is given twice in one keyword set");
}

// Compares each name with those before it, so the later of two equal names is reported. At 16
// entries that is at most 120 comparisons.
void check_unique_by_scan(const KeywordSet::Entries& entries) {
  for (std::size_t i = 1; i < entries.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (same_name(entries[i].name, entries[j].name)) duplicate(entries[i].name);
}

// The function returned refers to the vector itself, so it stays right while the vector grows, but
// it must not outlive it.
auto names_of(const KeywordSet::Entries& entries) {
  return [&entries](std::size_t at) -> std::string_view { return entries[at].name; };
}

// The index of `entries`; a repeated name is a KeywordError.
detail::SharedNameIndex index_of(const KeywordSet::Entries& entries) {
  detail::SharedNameIndex index(entries.size());
  const auto name_at = names_of(entries);
  // insert gives back the earlier position when the name is already there, so anything but absent
  // means a duplicate.
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (index.edit().insert(entries[i].name, NameIndex::hash(entries[i].name), i, name_at) != absent)
      duplicate(entries[i].name);
  return index;
}

template <class Names>
KeywordSet::Entries without(const KeywordSet::Entries& entries, const Names& names) {
  KeywordSet::Entries kept;
  kept.reserve(entries.size());
  const auto count = static_cast<std::size_t>(std::size(names));
  if (count <= scan_size) {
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
  // Views of the caller's strings, which outlive this call; only the views are copied.
  std::vector<std::string_view> listed(std::begin(names), std::end(names));
  NameIndex index(listed.size());
  auto name_at = [&](std::size_t at) { return listed[at]; };
  // The result of insert is ignored: a name listed twice is harmless here, since only membership
  // matters.
  for (std::size_t i = 0; i < listed.size(); ++i) index.insert(listed[i], NameIndex::hash(listed[i]), i, name_at);
  for (const Keyword& e : entries)
    if (index.find(e.name, NameIndex::hash(e.name), name_at) == absent) kept.push_back(e);
  return kept;
}

// Names of a set as a message shows them: escaped, and only the first few.
std::string name_list(const KeywordSet::Entries& entries) {
  constexpr std::size_t shown = 12;
  std::string known;
  for (std::size_t i = 0; i < entries.size() && i < shown; ++i) known += (i ? ", " : "") + printable(entries[i].name);
  // With 20 entries the text ends in ", ... (20 in all)" after the twelfth name.
  if (entries.size() > shown) known += ", ... (" + std::to_string(entries.size()) + " in all)";
  return known.empty() ? "nothing" : known;
}

}  // namespace

namespace detail {

struct SharedNameIndex::Node {
  explicit Node(std::size_t count) : index(count) {}
  NameIndex index;
  // Starts at 1 for the handle that creates the node.
  std::atomic<long> owners{1};
};

SharedNameIndex::SharedNameIndex(std::size_t count) : node_(new Node(count)) {}

SharedNameIndex::SharedNameIndex(const SharedNameIndex& other) noexcept : node_(other.node_) {
  // Relaxed order is enough: the handle copied from already owns the node, so it cannot be deleted
  // meanwhile.
  if (node_) node_->owners.fetch_add(1, std::memory_order_relaxed);
}

SharedNameIndex::SharedNameIndex(SharedNameIndex&& other) noexcept : node_(std::exchange(other.node_, nullptr)) {}

// The parameter is already a copy or a moved handle; after the swap its destructor releases the
// old node, which also makes self-assignment harmless.
SharedNameIndex& SharedNameIndex::operator=(SharedNameIndex other) noexcept {
  std::swap(node_, other.node_);
  return *this;
}

SharedNameIndex::~SharedNameIndex() {
  // fetch_sub returns the count before the decrement, so 1 marks the last owner. The
  // acquire-release order makes the other owners' uses of the node happen before its deletion.
  if (node_ && node_->owners.fetch_sub(1, std::memory_order_acq_rel) == 1) delete node_;
}

const NameIndex* SharedNameIndex::operator->() const noexcept { return &node_->index; }

// Needs a non-empty handle. A change made here would show through every handle sharing the node,
// hence its use only while building.
NameIndex& SharedNameIndex::edit() noexcept { return node_->index; }

}  // namespace detail

KeywordSet::KeywordSet() noexcept = default;
// Copies the entries but shares the index, which stays valid because the copy keeps every
// position.
KeywordSet::KeywordSet(const KeywordSet& other) = default;
KeywordSet::KeywordSet(KeywordSet&& other) noexcept = default;
KeywordSet& KeywordSet::operator=(const KeywordSet& other) = default;
KeywordSet& KeywordSet::operator=(KeywordSet&& other) noexcept = default;
KeywordSet::~KeywordSet() = default;

void KeywordSet::index_entries() {
  if (entries_.size() <= scan_size)
    check_unique_by_scan(entries_);
  else
    index_ = index_of(entries_);
}

KeywordSet::KeywordSet(std::initializer_list<Keyword> entries) : entries_(entries) { index_entries(); }

KeywordSet::KeywordSet(std::vector<Keyword> entries) : entries_(std::move(entries)) { index_entries(); }

// The pointer leads into this set's own entries, so it lasts only until the set is assigned to or
// destroyed.
const Value* KeywordSet::find(std::string_view name) const noexcept {
  const std::size_t i = index_ ? index_->find(name, NameIndex::hash(name), names_of(entries_)) : scan_for(entries_, name);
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
  KeywordSet out;
  out.entries_.reserve(names.size());
  if (names.size() <= scan_size) {
    for (std::size_t i = 0; i < names.size(); ++i) out.entries_.emplace_back(names[i], values[i]);
    check_unique_by_scan(out.entries_);
    return out;
  }
  // Names are checked as they are read, so each is read and written once.
  detail::SharedNameIndex index(names.size());
  const auto name_at = names_of(out.entries_);
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Position i is entered before entry i exists. That works because insert asks name_at only for
    // positions already stored, all below i.
    if (index.edit().insert(names[i], NameIndex::hash(names[i]), i, name_at) != absent) duplicate(names[i]);
    out.entries_.emplace_back(names[i], values[i]);
  }
  // Handed over only once complete; a duplicate found earlier throws and discards both.
  out.index_ = std::move(index);
  return out;
}

KeywordSet merge(const KeywordSet& a, const KeywordSet& b) {
  KeywordSet out;
  out.entries_.reserve(a.entries_.size() + b.entries_.size());
  if (a.entries_.size() + b.entries_.size() <= scan_size) {
    // The entries of b that a also holds are marked here, so that the second
    // pass need not look for them in a again.
    std::uint32_t in_a = 0;
    // With a = {x, y} and b = {y, z}, x is copied, y takes b's value and sets bit 0, and the
    // second pass adds only z.
    for (const Keyword& e : a.entries_) {
      const std::size_t j = scan_for(b.entries_, e.name);
      if (j == absent) {
        out.entries_.push_back(e);
      } else {
        out.entries_.emplace_back(e.name, b.entries_[j].value);
        // j is below 16 here, as both sets together hold at most 16 entries, so the bit fits.
        in_a |= std::uint32_t{1} << j;
      }
    }
    for (std::size_t j = 0; j < b.entries_.size(); ++j)
      if (!((in_a >> j) & 1)) out.entries_.push_back(b.entries_[j]);
    return out;
  }
  // One pass over each set, looking names of a up in the index of b (built
  // here when b has none).
  const detail::SharedNameIndex b_index =
      b.index_ || b.entries_.size() <= scan_size ? b.index_ : index_of(b.entries_);
  const auto b_name = names_of(b.entries_);
  std::vector<bool> in_a(b.entries_.size(), false);
  auto take = [&](const Keyword& e, std::size_t j) {
    if (j == absent) {
      out.entries_.push_back(e);
    } else {
      out.entries_.emplace_back(e.name, b.entries_[j].value);
      in_a[j] = true;
    }
  };
  if (b_index) {
    for (const Keyword& e : a.entries_) take(e, b_index->find(e.name, NameIndex::hash(e.name), b_name));
  } else {
    for (const Keyword& e : a.entries_) take(e, scan_for(b.entries_, e.name));
  }
  for (std::size_t j = 0; j < b.entries_.size(); ++j)
    if (!in_a[j]) out.entries_.push_back(b.entries_[j]);
  // index_ stays empty: b's positions do not fit the merged order.
  return out;
}

// A subset of a set with unique names needs no second check.
KeywordSet remove_names(const KeywordSet& k, std::initializer_list<std::string_view> names) {
  KeywordSet out;
  // k's index is not taken over, because removing an entry shifts the positions after it.
  out.entries_ = without(k.entries_, names);
  return out;
}

KeywordSet remove_names(const KeywordSet& k, const std::vector<std::string>& names) {
  KeywordSet out;
  out.entries_ = without(k.entries_, names);
  return out;
}

}  // namespace quillgraph
