// A number with a unit. The unit is a run-time value, so one vector can hold
// quantities in different units; arithmetic composes units, and adding or
// comparing quantities of one dimension converts the right one to the left
// one's unit.
//
//   using namespace units::literals;
//   auto g = 9.81_m / (1.0_s * 1.0_s);          // 9.81 m s^-2
//   auto d = 3.0_km + 250.0_m;                  // 3.25 km
//   units::convert(d, units::parse("m"));       // 3250 m
//   units::ustrip(d);                           // 3.25: the number in its own unit
//   3.0_km + 1.0_s;                             // DimensionError
#pragma once

#include <chrono>
#include <cmath>
#include <compare>
#include <limits>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>

#include "contract/Concepts.hpp"
#include "contract/KindName.hpp"
#include "contract/LogCall.hpp"
#include "platform/units/Chrono.hpp"
#include "platform/units/Concepts.hpp"
#include "platform/units/Unit.hpp"
#include "platform/units/UnitError.hpp"
#include "platform/units/UnitOutput.hpp"

namespace units {

namespace detail {
[[noreturn]] void number_does_not_fit(const std::string& number, const std::string& kind);

// x as a T; an x outside the range of an integer T (floating or integer) is a
// UnitError rather than an undefined or wrapped-around conversion.
template <quillgraph::real T, quillgraph::real U>
T number_as(U x) {
  if constexpr (std::is_integral_v<T> && std::is_floating_point_v<U>) {
    const auto end = std::ldexp(static_cast<U>(1), std::numeric_limits<T>::digits);
    if (!(x >= (std::is_signed_v<T> ? -end : static_cast<U>(0)) && x < end))
      number_does_not_fit(std::to_string(x), quillgraph::kind_name<T>::name());
  } else if constexpr (std::is_integral_v<T> && std::is_integral_v<U>) {
    if (!std::in_range<T>(x)) number_does_not_fit(std::to_string(x), quillgraph::kind_name<T>::name());
  }
  return static_cast<T>(x);
}
}  // namespace detail

template <quillgraph::real T = double>
class Quantity {
 public:
  using number_type = T;

  // Zero, as a plain number.
  constexpr Quantity() noexcept = default;
  Quantity(T number, const Unit& unit) noexcept : number_(number), unit_(unit) {}

  // From another number kind: implicit when no precision is lost.
  template <quillgraph::real U>
    requires(!std::same_as<U, T>)
  explicit(!std::is_floating_point_v<T>) Quantity(const Quantity<U>& q)
      : number_(detail::number_as<T>(q.number())), unit_(q.unit()) {}

  // A duration is a quantity of time in the unit of its period.
  template <class R, class P>
    requires std::convertible_to<R, T>
  Quantity(std::chrono::duration<R, P> d)  // NOLINT(google-explicit-constructor)
      : number_(detail::number_as<T>(d.count())), unit_(period_unit<P>()) {}

  T number() const noexcept { return number_; }
  const Unit& unit() const noexcept { return unit_; }

  Quantity operator+() const noexcept { return *this; }
  Quantity operator-() const noexcept { return {-number_, unit_}; }
  Quantity& operator*=(T x) noexcept {
    number_ *= x;
    return *this;
  }
  Quantity& operator/=(T x) noexcept {
    number_ /= x;
    return *this;
  }

 private:
  T number_{};
  Unit unit_{};
};

template <quillgraph::real T>
Quantity<T> operator*(T x, const Unit& u) noexcept {
  return {x, u};
}

namespace detail {

template <quillgraph::real T, quillgraph::real U>
using common_number = std::common_type_t<T, U>;

// `q`'s number in `to`, as a C; for an integer C the value must be whole and in range.
template <class C, quillgraph::real U>
C number_in(const Quantity<U>& q, const Unit& to, const char* operation) {
  if (q.unit() == to) return static_cast<C>(q.number());
  const double x = conversion(q.unit(), to).apply(q.number());
  if constexpr (std::is_integral_v<C>) {
    // C holds [-2^digits, 2^digits) (from 0 when unsigned); both ends are exact doubles.
    const double end = std::ldexp(1.0, std::numeric_limits<C>::digits);
    if (!(x >= (std::is_signed_v<C> ? -end : 0.0) && x < end) || x != std::trunc(x))
      throw UnitError(std::string(operation) + ": " + std::to_string(q.number()) + " " + unit_text(q.unit(), false) +
                      " is not a whole number of " + unit_text(to, false) + "; use floating-point quantities");
  }
  return static_cast<C>(x);
}

[[noreturn]] void dimension_mismatch(const char* operation, const Unit& a, const Unit& b);

}  // namespace detail

// Products and quotients compose the units.
template <quillgraph::real T, quillgraph::real U>
Quantity<detail::common_number<T, U>> operator*(const Quantity<T>& a, const Quantity<U>& b) {
  return {a.number() * b.number(), a.unit() * b.unit()};
}
template <quillgraph::real T, quillgraph::real U>
Quantity<detail::common_number<T, U>> operator/(const Quantity<T>& a, const Quantity<U>& b) {
  return {a.number() / b.number(), a.unit() / b.unit()};
}
template <quillgraph::real T, quillgraph::real U>
Quantity<detail::common_number<T, U>> operator*(const Quantity<T>& a, U x) noexcept {
  return {a.number() * x, a.unit()};
}
template <quillgraph::real T, quillgraph::real U>
Quantity<detail::common_number<T, U>> operator*(U x, const Quantity<T>& a) noexcept {
  return {x * a.number(), a.unit()};
}
template <quillgraph::real T, quillgraph::real U>
Quantity<detail::common_number<T, U>> operator/(const Quantity<T>& a, U x) noexcept {
  return {a.number() / x, a.unit()};
}
template <quillgraph::real T, quillgraph::real U>
Quantity<detail::common_number<T, U>> operator/(U x, const Quantity<T>& a) {
  return {x / a.number(), pow(a.unit(), -1)};
}
template <quillgraph::real T>
Quantity<T> operator*(const Quantity<T>& a, const Unit& u) {
  return {a.number(), a.unit() * u};
}
template <quillgraph::real T>
Quantity<T> operator/(const Quantity<T>& a, const Unit& u) {
  return {a.number(), a.unit() / u};
}

// Sums and differences take the left unit; the right quantity must have the
// same dimension and is converted to it.
template <quillgraph::real T, quillgraph::real U>
Quantity<detail::common_number<T, U>> operator+(const Quantity<T>& a, const Quantity<U>& b) {
  using C = detail::common_number<T, U>;
  if (!convertible(a.unit(), b.unit())) detail::dimension_mismatch("add", a.unit(), b.unit());
  return {static_cast<C>(a.number()) + detail::number_in<C>(b, a.unit(), "add"), a.unit()};
}
template <quillgraph::real T, quillgraph::real U>
Quantity<detail::common_number<T, U>> operator-(const Quantity<T>& a, const Quantity<U>& b) {
  using C = detail::common_number<T, U>;
  if (!convertible(a.unit(), b.unit())) detail::dimension_mismatch("subtract", a.unit(), b.unit());
  return {static_cast<C>(a.number()) - detail::number_in<C>(b, a.unit(), "subtract"), a.unit()};
}
template <quillgraph::real T, quillgraph::real U>
Quantity<T>& operator+=(Quantity<T>& a, const Quantity<U>& b) {
  return a = Quantity<T>(a + b);
}
template <quillgraph::real T, quillgraph::real U>
Quantity<T>& operator-=(Quantity<T>& a, const Quantity<U>& b) {
  return a = Quantity<T>(a - b);
}

// Equal when they stand for the same amount: 1 km == 1000 m. Quantities of
// different dimensions are never equal; ordering them is a DimensionError.
template <quillgraph::real T, quillgraph::real U>
bool operator==(const Quantity<T>& a, const Quantity<U>& b) {
  if (a.unit() == b.unit()) return a.number() == b.number();
  if (!convertible(a.unit(), b.unit())) return false;
  return static_cast<double>(a.number()) == conversion(b.unit(), a.unit()).apply(b.number());
}
template <quillgraph::real T, quillgraph::real U>
std::partial_ordering operator<=>(const Quantity<T>& a, const Quantity<U>& b) {
  if (a.unit() == b.unit()) return a.number() <=> b.number();
  if (!convertible(a.unit(), b.unit())) detail::dimension_mismatch("compare", a.unit(), b.unit());
  return static_cast<double>(a.number()) <=> conversion(b.unit(), a.unit()).apply(b.number());
}

template <quillgraph::real T>
Quantity<std::common_type_t<T, double>> pow(const Quantity<T>& q, int power) {
  return {std::pow(static_cast<std::common_type_t<T, double>>(q.number()), power), pow(q.unit(), power)};
}

// The plain number of a quantity in its own unit; nothing is converted.
template <quillgraph::real T>
T ustrip(const Quantity<T>& q) noexcept {
  return q.number();
}
template <class R, class P>
R ustrip(std::chrono::duration<R, P> d) noexcept {
  return d.count();
}

// The unit of a quantity.
template <quillgraph::real T>
const Unit& unit(const Quantity<T>& q) {
  quillgraph::log_call("unit", q);
  return q.unit();
}
template <class R, class P>
const Unit& unit(std::chrono::duration<R, P> d) {
  quillgraph::log_call("unit", d);
  return period_unit<P>();
}

// The quantity expressed in `to`; a DimensionError when `to` measures something else.
template <quantity Q>
Quantity<std::common_type_t<number_t<Q>, double>> convert(const Q& q, const Unit& to) {
  using C = std::common_type_t<number_t<Q>, double>;
  const Quantity<C> from(q);
  return {static_cast<C>(conversion(from.unit(), to).apply(from.number())), to};
}

// The number of `q` expressed in `to`, as a C: a DimensionError when `to`
// measures something else, a UnitError when an integer C cannot hold it.
template <quillgraph::real C, quillgraph::real T>
C number_in(const Quantity<T>& q, const Unit& to, const char* operation) {
  if (!convertible(q.unit(), to)) detail::dimension_mismatch(operation, q.unit(), to);
  return detail::number_in<C>(q, to, operation);
}

namespace detail {
// Number, space, unit; a unit led by a magnitude in parentheses, "3 (1/30 s)";
// no unit, the number alone.
void write_unit_after_number(std::ostream& os, const Unit& u);
}  // namespace detail

template <quillgraph::real T>
std::ostream& operator<<(std::ostream& os, const Quantity<T>& q) {
  os << +q.number();  // an 8-bit number prints as a number, not a letter
  detail::write_unit_after_number(os, q.unit());
  return os;
}

}  // namespace units

template <quillgraph::real T>
struct quillgraph::kind_name<units::Quantity<T>> {
  static std::string name() { return "Quantity{" + kind_name<T>::name() + "}"; }
};
template <>
struct quillgraph::kind_name<units::Unit> {
  static std::string name() { return "Unit"; }
};
