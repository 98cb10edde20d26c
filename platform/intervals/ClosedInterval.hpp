// A closed interval [left, right] of real numbers: both end points belong to it.
#pragma once

#include <cmath>
#include <concepts>
#include <ostream>
#include <string>
#include <type_traits>

#include "contract/Concepts.hpp"
#include "contract/KindName.hpp"
#include "platform/intervals/IntervalError.hpp"
#include "platform/intervals/NumberText.hpp"

namespace intervals {

template <quillgraph::real T>
  requires std::same_as<T, std::remove_cvref_t<T>>
class ClosedInterval {
 public:
  using value_type = T;

  // A left end above the right end, or an end that is not a number, is an
  // IntervalError. Infinite ends are allowed; such an interval cannot be sampled.
  explicit ClosedInterval(T left, T right) : left_(left), right_(right) {
    if constexpr (std::floating_point<T>) {
      if (std::isnan(left) || std::isnan(right))
        throw IntervalError("a closed interval needs two numbers as ends, got " + number_text(left) + " .. " +
                            number_text(right));
    }
    if (left > right)
      throw IntervalError("a closed interval needs its left end at or below its right end, got " +
                          number_text(left) + " .. " + number_text(right));
  }

  T left() const noexcept { return left_; }
  T right() const noexcept { return right_; }

  friend bool operator==(const ClosedInterval&, const ClosedInterval&) = default;

  friend std::ostream& operator<<(std::ostream& os, const ClosedInterval& x) {
    return os << number_text(x.left_) << " .. " << number_text(x.right_);
  }

 private:
  T left_;
  T right_;
};

// Ends of two kinds take their common kind: ClosedInterval(0, 6.3) is a
// ClosedInterval<double>.
template <quillgraph::real A, quillgraph::real B>
ClosedInterval(A, B) -> ClosedInterval<std::common_type_t<A, B>>;

}  // namespace intervals

template <class T>
struct quillgraph::kind_name<intervals::ClosedInterval<T>> {
  static std::string name() { return "ClosedInterval{" + kind_name<T>::name() + "}"; }
};
