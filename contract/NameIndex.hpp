// Positions of the names of a large keyword set, in an open-addressing hash
// table, so that finding, checking and merging cost linear time overall. A
// slot is 32 bits: a position + 1 in the low bits and as many bits of the
// name's hash as are left above them, so that a probe looks at a name only
// when those agree, and the table of a 10^5-entry set (512 KB) stays in a
// core's cache. The names themselves stay where they are: `name_at(i)` gives
// the name at position i.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "contract/Errors.hpp"

namespace quillgraph::detail {

// Option names mostly differ in length or first letter, so those are looked
// at before the characters are compared.
inline bool same_name(std::string_view a, std::string_view b) noexcept {
  return a.size() == b.size() && (a.empty() || (a[0] == b[0] && std::memcmp(a.data(), b.data(), a.size()) == 0));
}

class NameIndex {
 public:
  static constexpr std::size_t absent = static_cast<std::size_t>(-1);

  // Room for `count` names.
  explicit NameIndex(std::size_t count) {
    if (count >= (std::size_t{1} << 30))
      throw KeywordError("a keyword set of " + std::to_string(count) + " entries is too large");
    index_bits_ = static_cast<unsigned>(std::bit_width(count + 1));
    mask_ = std::bit_ceil(std::max<std::size_t>(16, count + count / 4)) - 1;
    slots_.assign(mask_ + 1, 0);
  }

  static std::size_t hash(std::string_view name) noexcept { return std::hash<std::string_view>{}(name); }

  // The position of `name` (whose hash is h), or `absent`.
  template <class NameAt>
  std::size_t find(std::string_view name, std::size_t h, const NameAt& name_at) const noexcept {
    const std::uint32_t tag = tag_of(h);
    for (std::size_t s = h & mask_;; s = (s + 1) & mask_) {
      const std::uint32_t slot = slots_[s];
      if (slot == 0) return absent;
      if ((slot & ~index_mask()) == tag && same_name(name_at((slot & index_mask()) - 1), name))
        return (slot & index_mask()) - 1;
    }
  }

  // Adds position i for `name` unless the name is there already: gives the
  // position it already had, or `absent` when it was added.
  template <class NameAt>
  std::size_t insert(std::string_view name, std::size_t h, std::size_t i, const NameAt& name_at) noexcept {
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

  // Adds position i for a name known not to be there.
  void insert_new(std::size_t h, std::size_t i) noexcept {
    std::size_t s = h & mask_;
    while (slots_[s] != 0) s = (s + 1) & mask_;
    slots_[s] = tag_of(h) | static_cast<std::uint32_t>(i + 1);
  }

 private:
  std::uint32_t index_mask() const noexcept { return (std::uint32_t{1} << index_bits_) - 1; }
  // The hash's top bits, above the position bits of a slot.
  std::uint32_t tag_of(std::size_t h) const noexcept {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(h) >> 32) & ~index_mask();
  }

  unsigned index_bits_ = 0;
  std::size_t mask_ = 0;
  std::vector<std::uint32_t> slots_;
};

}  // namespace quillgraph::detail
