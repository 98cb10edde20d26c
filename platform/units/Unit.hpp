// A unit of measure as a small value: up to four factors, each a symbol of the
// library's table with a decimal prefix and an integer power, kept in one
// canonical order, and a magnitude, a product of powers of 2, 3, 5 and 7, for
// units such as 1/30 s. Units compose by multiplication, division and integer
// powers; a unit is 16 bytes, and no operation allocates or shares state, so
// units may be used on any thread.
//
//   Unit speed = parse("km/h");
//   Unit accel = parse("m") / pow(parse("s"), 2);
//   std::cout << fancy_exponent(true) << accel;   // m s⁻²
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/units/Dimension.hpp"

namespace units {

struct Factor {
  std::uint8_t symbol = 0;  // index into symbol_table()
  std::int8_t prefix = 0;   // power of ten of the prefix; 0: none
  std::int8_t power = 0;

  friend bool operator==(const Factor&, const Factor&) = default;
};

class Unit {
 public:
  static constexpr std::size_t max_factors = 4;

  // The unit of a plain number: no factors, magnitude 1.
  constexpr Unit() noexcept = default;

  // One symbol of the table ("m", "min", "Ω"), with a prefix given as a
  // power of ten (3 for k); an unknown symbol or prefix is a UnitError.
  static Unit symbol(std::string_view symbol, int prefix = 0);
  // A pure number as a unit, num/den (from a std::ratio, say). It must be a
  // product of powers of 2, 3, 5 and 7, with numerator and denominator below
  // 2^53; otherwise a UnitError.
  static Unit magnitude(std::int64_t num, std::int64_t den);

  bool is_dimensionless() const noexcept { return dimension().is_none(); }
  // No factors and magnitude 1: the unit of a plain number.
  bool is_one() const noexcept { return *this == Unit{}; }

  Dimension dimension() const noexcept;
  std::size_t size() const noexcept {
    std::size_t n = 0;
    while (n < max_factors && factors_[n].power != 0) ++n;
    return n;
  }
  const Factor& operator[](std::size_t i) const noexcept { return factors_[i]; }
  // The magnitude as num/den in lowest terms, den > 0.
  std::int64_t magnitude_num() const noexcept;
  std::int64_t magnitude_den() const noexcept;

  friend Unit operator*(const Unit& a, const Unit& b);
  friend Unit operator/(const Unit& a, const Unit& b);
  friend Unit pow(const Unit& u, int power);
  // The same factors and magnitude: the same 16 bytes, compared as two words
  // (the member-wise default becomes a call to memcmp, which dominates loops
  // that check each element's unit).
  friend constexpr bool operator==(const Unit& a, const Unit& b) noexcept {
    using Words = std::array<std::uint64_t, 2>;
    const auto wa = std::bit_cast<Words>(a), wb = std::bit_cast<Words>(b);
    return wa[0] == wb[0] && wa[1] == wb[1];
  }

 private:
  // Sorted by (symbol, prefix), every used slot with a nonzero power, unused slots zero.
  std::array<Factor, max_factors> factors_{};
  // Exponents of 2, 3, 5 and 7 in the magnitude.
  std::array<std::int8_t, 4> primes_{};
};
static_assert(sizeof(Unit) == 16 && std::has_unique_object_representations_v<Unit>,
              "Unit equality compares its bytes: it must have no padding");

// Whether quantities in `a` can be converted to `b`.
inline bool convertible(const Unit& a, const Unit& b) noexcept { return a.dimension() == b.dimension(); }

// How to turn a number in `from` into one in `to`: x * mul / div, which keeps
// decimal conversions exact (1500 m is 1.5 km, not 1.5000000000000002 km).
// Different dimensions are a DimensionError; a factor out of the range of
// double is a UnitError.
struct Conversion {
  double mul = 1, div = 1;
  template <class T>
  double apply(T x) const noexcept {
    return static_cast<double>(x) * mul / div;
  }
};
Conversion conversion(const Unit& from, const Unit& to);

// The unit as text, exponents written ^-1 or, when `fancy`, as superscripts.
std::string unit_text(const Unit& u, bool fancy);

}  // namespace units
