/*
 * Picks the unit of a duration's period: an exact match for a minute, hour or day, then a second
 * with a decimal prefix, and otherwise a magnitude times the second.
 */
#include "platform/units/Chrono.hpp"

#include "platform/units/Symbols.hpp"

namespace units::detail {

namespace {

// The exponent e when n is 10^e, else -1.
int decimal_exponent(std::intmax_t n) {
  int e = 0;
  for (; n > 1 && n % 10 == 0; n /= 10) ++e;
  return n == 1 ? e : -1;
}

}  // namespace

Unit period_unit(std::intmax_t num, std::intmax_t den) {
  if (den == 1) {
    if (num == 60) return Unit::symbol("min");
    if (num == 3600) return Unit::symbol("h");
    if (num == 86400) return Unit::symbol("d");
  }
  const int up = decimal_exponent(num), down = decimal_exponent(den);
  // 1/1000 gives down 3, hence "s" with exponent -3; 1/10000 gives down 4, which has no prefix,
  // and falls through.
  if (up == 0 && down >= 0 && (down == 0 || prefix_symbol(-down))) return Unit::symbol("s", -down);
  if (down == 0 && up > 0 && prefix_symbol(up)) return Unit::symbol("s", up);
  return Unit::magnitude(num, den) * Unit::symbol("s");
}

}  // namespace units::detail
