// The absent value: distinct from 0, false and the empty text.
#pragma once

#include <optional>
#include <ostream>

namespace quillgraph {

struct Nothing {
  // An absent value is an empty optional of any kind.
  template <class T>
  constexpr operator std::optional<T>() const noexcept {  // NOLINT(google-explicit-constructor)
    return std::nullopt;
  }
  friend constexpr bool operator==(Nothing, Nothing) noexcept { return true; }
  friend std::ostream& operator<<(std::ostream& os, Nothing) { return os << "nothing"; }
};

inline constexpr Nothing nothing{};

}  // namespace quillgraph
