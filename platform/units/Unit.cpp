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

bool before(const Factor& a, const Factor& b) noexcept {
  return a.symbol != b.symbol ? a.symbol < b.symbol : a.prefix < b.prefix;
}

std::int8_t checked_power(std::int64_t p) {
  if (p < std::numeric_limits<std::int8_t>::min() || p > std::numeric_limits<std::int8_t>::max())
    throw UnitError("a unit exponent must lie within -128 .. 127, got " + std::to_string(p));
  return static_cast<std::int8_t>(p);
}

// num/den in lowest terms with a positive denominator, or a UnitError when
// either does not fit 32 bits.
std::pair<std::int32_t, std::int32_t> reduced(std::int64_t num, std::int64_t den) {
  if (den == 0 || num == 0) throw UnitError("a unit magnitude must be a nonzero ratio");
  if (den < 0) num = -num, den = -den;
  const std::int64_t g = std::gcd(num, den);
  num /= g;
  den /= g;
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min(), hi = std::numeric_limits<std::int32_t>::max();
  if (num < lo || num > hi || den > hi)
    throw UnitError("a unit magnitude must be a ratio of 32-bit integers, got " + std::to_string(num) + "/" +
                    std::to_string(den));
  return {static_cast<std::int32_t>(num), static_cast<std::int32_t>(den)};
}

double power_of_ten(int e) {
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
  Size s{static_cast<double>(u.magnitude_num()), static_cast<double>(u.magnitude_den()), 0};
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
  u.count_ = 1;
  return u;
}

Unit Unit::magnitude(std::int64_t num, std::int64_t den) {
  Unit u;
  std::tie(u.num_, u.den_) = reduced(num, den);
  return u;
}

Dimension Unit::dimension() const noexcept {
  Dimension d;
  for (std::size_t i = 0; i < count_; ++i) d.add(symbol_info(factors_[i].symbol).dimension, factors_[i].power);
  return d;
}

Unit operator*(const Unit& a, const Unit& b) {
  Unit out;
  std::array<Factor, 2 * Unit::max_factors> merged{};
  std::size_t n = 0, i = 0, j = 0;
  while (i < a.count_ || j < b.count_) {
    Factor f;
    if (j == b.count_ || (i < a.count_ && before(a.factors_[i], b.factors_[j]))) {
      f = a.factors_[i++];
    } else if (i == a.count_ || before(b.factors_[j], a.factors_[i])) {
      f = b.factors_[j++];
    } else {
      f = a.factors_[i];
      f.power = checked_power(static_cast<std::int64_t>(a.factors_[i++].power) + b.factors_[j++].power);
    }
    if (f.power != 0) merged[n++] = f;
  }
  if (n > Unit::max_factors)
    throw UnitError("a unit holds at most " + std::to_string(Unit::max_factors) + " different factors; " +
                    unit_text(a, false) + " times " + unit_text(b, false) + " has " + std::to_string(n));
  for (std::size_t k = 0; k < n; ++k) out.factors_[k] = merged[k];
  out.count_ = static_cast<std::uint8_t>(n);
  std::tie(out.num_, out.den_) = reduced(static_cast<std::int64_t>(a.num_) * b.num_,
                                         static_cast<std::int64_t>(a.den_) * b.den_);
  return out;
}

Unit operator/(const Unit& a, const Unit& b) { return a * pow(b, -1); }

Unit pow(const Unit& u, int power) {
  Unit out;
  if (power == 0) return out;
  for (std::size_t i = 0; i < u.count_; ++i) {
    out.factors_[i] = u.factors_[i];
    out.factors_[i].power = checked_power(static_cast<std::int64_t>(u.factors_[i].power) * power);
  }
  out.count_ = u.count_;
  std::int64_t num = 1, den = 1;
  const std::int64_t times = power < 0 ? -static_cast<std::int64_t>(power) : power;
  const bool one = u.num_ == 1 && u.den_ == 1;
  for (std::int64_t k = 0; k < times && !one; ++k) std::tie(num, den) = reduced(num * u.num_, den * u.den_);
  if (power < 0) std::swap(num, den);
  std::tie(out.num_, out.den_) = reduced(num, den);
  return out;
}

Conversion conversion(const Unit& from, const Unit& to) {
  if (!convertible(from, to))
    throw DimensionError("cannot convert " + unit_text(from, false) + " (" + dimension_text(from.dimension()) +
                         ") to " + unit_text(to, false) + " (" + dimension_text(to.dimension()) +
                         "): their dimensions differ");
  const Size f = size_of(from), t = size_of(to);
  const long ten = f.ten - t.ten;
  Conversion c{f.num * t.den, f.den * t.num};
  if (ten > 0)
    c.mul *= power_of_ten(static_cast<int>(std::min(ten, 4000L)));
  else if (ten < 0)
    c.div *= power_of_ten(static_cast<int>(std::min(-ten, 4000L)));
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
    if (d.exponents[i] != 1) out += "^" + std::to_string(d.exponents[i]);
  }
  return out.empty() ? "1" : out;
}

}  // namespace units
