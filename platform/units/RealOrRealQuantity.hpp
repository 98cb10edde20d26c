// One element that is either a plain real number or a real quantity, so that a
// vector can mix the two: {1.5, 2.0_m, 30ms}. Numbers are held as double.
#pragma once

#include <chrono>
#include <concepts>
#include <ostream>
#include <string>

#include "contract/Concepts.hpp"
#include "contract/KindName.hpp"
#include "contract/LogCall.hpp"
#include "platform/units/Quantity.hpp"
#include "platform/units/Unit.hpp"

namespace units {

class RealOrRealQuantity {
 public:
  // 0.0, a plain real.
  constexpr RealOrRealQuantity() noexcept = default;

  template <quillgraph::real T>
  RealOrRealQuantity(T x) noexcept  // NOLINT(google-explicit-constructor)
      : number_(static_cast<double>(x)) {}

  template <quillgraph::real T>
  RealOrRealQuantity(const Quantity<T>& q) noexcept  // NOLINT(google-explicit-constructor)
      : number_(static_cast<double>(q.number())), unit_(q.unit()), is_quantity_(true) {}

  template <class R, class P>
    requires quillgraph::real<R>
  RealOrRealQuantity(std::chrono::duration<R, P> d)  // NOLINT(google-explicit-constructor)
      : RealOrRealQuantity(Quantity<double>(d)) {}

  bool is_quantity() const noexcept { return is_quantity_; }
  double number() const noexcept { return number_; }
  // The quantity's unit; for a plain real, the unit of plain numbers.
  const Unit& unit() const noexcept { return unit_; }

  // Reals compare as numbers, quantities as quantities; a real never equals a quantity.
  friend bool operator==(const RealOrRealQuantity& a, const RealOrRealQuantity& b) {
    if (a.is_quantity_ != b.is_quantity_) return false;
    if (!a.is_quantity_) return a.number_ == b.number_;
    return Quantity<double>(a.number_, a.unit_) == Quantity<double>(b.number_, b.unit_);
  }

  friend std::ostream& operator<<(std::ostream& os, const RealOrRealQuantity& v) {
    if (v.is_quantity_) return os << Quantity<double>(v.number_, v.unit_);
    return os << v.number_;
  }

 private:
  double number_ = 0;
  Unit unit_{};
  bool is_quantity_ = false;
};

// The plain number: the real itself, or the quantity's number in its own unit.
// (Templates, so that a plain number does not convert into one on the way.)
template <std::same_as<RealOrRealQuantity> R>
double ustrip(const R& v) noexcept {
  return v.number();
}

template <std::same_as<RealOrRealQuantity> R>
const Unit& unit(const R& v) {
  quillgraph::log_call("unit", v);
  return v.unit();
}

}  // namespace units

template <>
struct quillgraph::kind_name<units::RealOrRealQuantity> {
  static std::string name() { return "RealOrRealQuantity"; }
};
