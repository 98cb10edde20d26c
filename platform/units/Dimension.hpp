// The dimension of a unit: exponents of the seven SI base quantities, length,
// mass, time, current, temperature, amount and luminous intensity.
#pragma once

#include <array>
#include <string>

namespace units {

struct Dimension {
  std::array<int, 7> exponents{};

  friend bool operator==(const Dimension&, const Dimension&) = default;

  Dimension& add(const Dimension& other, int power) noexcept {
    for (std::size_t i = 0; i < exponents.size(); ++i) exponents[i] += other.exponents[i] * power;
    return *this;
  }
  bool is_none() const noexcept { return *this == Dimension{}; }
};

// The dimension in SI symbols: "L T^-1", "M L^2 T^-2"; "1" for none.
std::string dimension_text(const Dimension& d);

}  // namespace units
