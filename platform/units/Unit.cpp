/*
 * Builds units, combines them and finds the factor between two of them. Products merge two sorted
 * factor lists, and quotients multiply by an inverted operand. Magnitudes are worked on as widened
 * prime exponents and pass one range check before they are narrowed into a unit again. A
 * conversion first compares dimensions, then reduces both units to a size in SI base units and
 * divides the sizes.
 */
#include "platform/units/Unit.hpp"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <string>
#include <tuple>
#include <utility>

#include "platform/units/Symbols.hpp"
#include "platform/units/UnitError.hpp"

namespace units {

namespace {

// Power takes no part in the order, so two factors of which neither comes first share symbol and
// prefix, and a product can add their powers. Factors that differ in prefix, such as km and m,
// stay apart.
bool before(const Factor& a, const Factor& b) noexcept {
  return a.symbol != b.symbol ? a.symbol < b.symbol : a.prefix < b.prefix;
}

// Takes 64 bits so that callers can add or multiply before the check: 100 + 100 arrives as 200 and
// throws instead of wrapping.
std::int8_t checked_power(std::int64_t p) {
  if (p < std::numeric_limits<std::int8_t>::min() || p > std::numeric_limits<std::int8_t>::max())
    throw UnitError("a unit exponent must lie within -128 .. 127, got " + std::to_string(p));
  return static_cast<std::int8_t>(p);
}

constexpr std::int64_t primes[] = {2, 3, 5, 7};
constexpr double max_magnitude = 9007199254740992.0;  // 2^53: exact in a double

// n as exponents of 2, 3, 5 and 7 added to `e` with `sign`; false when n has another prime factor.
bool add_prime_exponents(std::int64_t n, int sign, std::array<long, 4>& e) {
  // n must be positive: zero stays divisible by 2 and the inner loop would not end, so
  // Unit::magnitude refuses it first. With sign -1, n = 30 lowers the exponents of 2, 3 and 5 by
  // one each and ends at 1.
  for (std::size_t i = 0; i < 4; ++i)
    for (; n % primes[i] == 0; n /= primes[i]) e[i] += sign;
  return n == 1;
}

double magnitude_part(const std::array<long, 4>& e, bool numerator) {
  double x = 1;
  for (std::size_t i = 0; i < 4; ++i) {
    const long k = numerator ? e[i] : -e[i];
    // Stopping once x passes the limit bounds the work and keeps x finite; a larger result only
    // tells checked_magnitude that the value is too large.
    for (long j = 0; j < k && x <= max_magnitude; ++j) x *= static_cast<double>(primes[i]);
  }
  return x;
}

// The exponents as a magnitude, or a UnitError when it is too large to be exact.
std::array<std::int8_t, 4> checked_magnitude(const std::array<long, 4>& e) {
  // The limit applies after common factors have cancelled: 2^60 / 2^10 arrives here as exponent 50
  // and is accepted.
  const double num = magnitude_part(e, true), den = magnitude_part(e, false);
  if (num > max_magnitude || den > max_magnitude)
    throw UnitError("a unit magnitude must have numerator and denominator below 2^53");
  std::array<std::int8_t, 4> out{};
  for (std::size_t i = 0; i < 4; ++i) out[i] = static_cast<std::int8_t>(e[i]);  // |e| < 53 here
  return out;
}

std::array<long, 4> widened(const std::array<std::int8_t, 4>& p) { return {p[0], p[1], p[2], p[3]}; }

double power_of_ten(int e) {
  // 10^22 is the largest power of ten a double holds exactly; other exponents go through pow.
  static constexpr double exact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                     1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  return e >= 0 && e <= 22 ? exact[e] : std::pow(10.0, e);
}

// The size of `u` in SI base units as num/den * 10^ten.
struct Size {
  double num = 1, den = 1;
  long ten = 0;
};

Size size_of(const Unit& u) {
  Size s{static_cast<double>(u.magnitude_num()), static_cast<double>(u.magnitude_den()), 0};  // exact: below 2^53
  for (std::size_t i = 0; i < u.size(); ++i) {
    const Factor& f = u[i];
    const SymbolInfo& info = symbol_info(f.symbol);
    const int p = f.power;
    const double n = std::pow(info.scale_num, std::abs(p)), d = std::pow(info.scale_den, std::abs(p));
    if (p > 0) {
      s.num *= n;
      s.den *= d;
    } else {
      s.num *= d;
      s.den *= n;
    }
    // Prefixes are kept out of num and den as a power of ten, so that conversion can cancel them
    // before anything is rounded. A prefix of 3 at power 2 adds 6.
    s.ten += static_cast<long>(f.prefix) * p;
  }
  return s;
}

}  // namespace

Unit Unit::symbol(std::string_view symbol, int prefix) {
  Unit u;
  u.factors_[0].symbol = symbol_index(symbol);
  if (prefix != 0) {
    if (!prefix_symbol(prefix)) throw UnitError("there is no decimal prefix for 10^" + std::to_string(prefix));
    if (!symbol_info(u.factors_[0].symbol).takes_prefix)
      throw UnitError("the unit \"" + std::string(symbol) + "\" takes no prefix");
  }
  u.factors_[0].prefix = static_cast<std::int8_t>(prefix);
  u.factors_[0].power = 1;
  return u;
}

Unit Unit::magnitude(std::int64_t num, std::int64_t den) {
  if (num <= 0 || den <= 0)
    throw UnitError("a unit magnitude must be a ratio of positive whole numbers, got " + std::to_string(num) + "/" +
                    std::to_string(den));
  std::array<long, 4> e{};
  if (!add_prime_exponents(num, 1, e) || !add_prime_exponents(den, -1, e))
    throw UnitError("a unit magnitude must be a product of powers of 2, 3, 5 and 7, got " + std::to_string(num) +
                    "/" + std::to_string(den));
  Unit u;
  u.primes_ = checked_magnitude(e);
  return u;
}

std::int64_t Unit::magnitude_num() const noexcept {
  return static_cast<std::int64_t>(magnitude_part(widened(primes_), true));
}
std::int64_t Unit::magnitude_den() const noexcept {
  return static_cast<std::int64_t>(magnitude_part(widened(primes_), false));
}

Dimension Unit::dimension() const noexcept {
  Dimension d;
  for (std::size_t i = 0; i < size(); ++i) d.add(symbol_info(factors_[i].symbol).dimension, factors_[i].power);
  return d;
}

Unit operator*(const Unit& a, const Unit& b) {
  Unit out;
  // Room for all factors of both operands, because the limit of four is tested only after equal
  // factors have merged or cancelled.
  std::array<Factor, 2 * Unit::max_factors> merged{};
  const std::size_t na = a.size(), nb = b.size();
  std::size_t n = 0, i = 0, j = 0;
  while (i < na || j < nb) {
    Factor f;
    if (j == nb || (i < na && before(a.factors_[i], b.factors_[j]))) {
      f = a.factors_[i++];
    } else if (i == na || before(b.factors_[j], a.factors_[i])) {
      f = b.factors_[j++];
    } else {
      f = a.factors_[i];
      f.power = checked_power(static_cast<std::int64_t>(a.factors_[i++].power) + b.factors_[j++].power);
    }
    // A cancelled factor must be dropped, since size() stops at the first zero power and would
    // hide the factors after it: m s^-1 times s leaves m alone.
    if (f.power != 0) merged[n++] = f;
  }
  if (n > Unit::max_factors)
    throw UnitError("a unit holds at most " + std::to_string(Unit::max_factors) + " different factors; " +
                    unit_text(a, false) + " times " + unit_text(b, false) + " has " + std::to_string(n));
  for (std::size_t k = 0; k < n; ++k) out.factors_[k] = merged[k];
  std::array<long, 4> e = widened(a.primes_);
  for (std::size_t k = 0; k < 4; ++k) e[k] += b.primes_[k];
  out.primes_ = checked_magnitude(e);
  return out;
}

Unit operator/(const Unit& a, const Unit& b) { return a * pow(b, -1); }

Unit pow(const Unit& u, int power) {
  Unit out;
  // Returning early keeps the unused slots zero. Scaling by 0 would leave symbols behind in slots
  // without a power, and equality compares those bytes too.
  if (power == 0) return out;
  for (std::size_t i = 0; i < u.size(); ++i) {
    out.factors_[i] = u.factors_[i];
    out.factors_[i].power = checked_power(static_cast<std::int64_t>(u.factors_[i].power) * power);
  }
  std::array<long, 4> e{};
  for (std::size_t k = 0; k < 4; ++k) {
    const std::int64_t p = static_cast<std::int64_t>(u.primes_[k]) * power;
    // 2^64 is already over the limit, so larger exponents can be refused here, before the cast to
    // long, which may have only 32 bits.
    if (p > 64 || p < -64) throw UnitError("a unit magnitude must have numerator and denominator below 2^53");
    e[k] = static_cast<long>(p);
  }
  out.primes_ = checked_magnitude(e);
  return out;
}

Conversion conversion(const Unit& from, const Unit& to) {
  if (!convertible(from, to))
    throw DimensionError("cannot convert " + unit_text(from, false) + " (" + dimension_text(from.dimension()) +
                         ") to " + unit_text(to, false) + " (" + dimension_text(to.dimension()) +
                         "): their dimensions differ");
  const Size f = size_of(from), t = size_of(to);
  // Only the difference of the powers of ten is applied, to one side, so the factor stays a whole
  // number: m to km gives -3, hence div = 1000, and 1500 becomes 1.5. The cap of 4000 keeps the
  // cast to int in range and still yields infinity, which the check below refuses.
  const long ten = f.ten - t.ten;
  Conversion c{f.num * t.den, f.den * t.num};
  if (ten > 0)
    c.mul *= power_of_ten(static_cast<int>(std::min(ten, 4000L)));
  else if (ten < 0)
    c.div *= power_of_ten(static_cast<int>(std::min(-ten, 4000L)));
  // The quotient is tested as well, because two finite parts can still divide to infinity or zero.
  if (!std::isfinite(c.mul) || !std::isfinite(c.div) || c.mul == 0 || c.div == 0 ||
      !std::isfinite(c.mul / c.div) || c.mul / c.div == 0)
    throw UnitError("converting " + unit_text(from, false) + " to " + unit_text(to, false) +
                    " needs a factor beyond the range of double");
  return c;
}

std::string dimension_text(const Dimension& d) {
  static constexpr const char* names[] = {"L", "M", "T", "I", "Θ", "N", "J"};
  std::string out;
  for (std::size_t i = 0; i < d.exponents.size(); ++i) {
    if (d.exponents[i] == 0) continue;
    if (!out.empty()) out += ' ';
    out += names[i];
    if (d.exponents[i] != 1) out.append("^").append(std::to_string(d.exponents[i]));
  }
  return out.empty() ? "1" : out;
}

}  // namespace units
