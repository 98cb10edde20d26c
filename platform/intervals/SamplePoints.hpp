// The sample points of an interval, as `range` gives them: a lazy sequence of
// doubles. Point i is computed from i alone, never by adding up steps, so no
// rounding error builds up along the sequence, and the points need no memory.
#pragma once

#include <cmath>
#include <cstddef>
#include <ranges>
#include <string>

#include "contract/Concepts.hpp"
#include "contract/IndexIterator.hpp"
#include "contract/KindName.hpp"

namespace intervals {

class SamplePoints;

namespace detail {
SamplePoints evenly_spaced(double left, double right, std::size_t count);
SamplePoints stepped(double left, double right, double step, std::size_t count, double last);
}  // namespace detail

class SamplePoints {
 public:
  using iterator = quillgraph::IndexIterator<SamplePoints>;
  using value_type = double;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using const_iterator = iterator;
  // The points are finite and never decrease; plots rely on it.
  static constexpr bool finite_increasing = true;

  // No points.
  SamplePoints() noexcept = default;

  size_type size() const noexcept { return count_; }
  bool empty() const noexcept { return count_ == 0; }

  // Point i, for i < size().
  double operator[](size_type i) const noexcept {
    if (i + 1 == count_) return last_;
    const double t = static_cast<double>(i);
    const double x = exact_ ? left_ + (t * numerator_) / divisor_ : std::lerp(left_, right_, t / divisor_);
    return x < right_ ? x : right_;
  }
  // Point i; std::out_of_range when there is none.
  double at(size_type i) const;

  iterator begin() const noexcept;
  iterator end() const noexcept;

  // The same points, in the same order.
  friend bool operator==(const SamplePoints& a, const SamplePoints& b) noexcept;

 private:
  friend SamplePoints detail::evenly_spaced(double, double, std::size_t);
  friend SamplePoints detail::stepped(double, double, double, std::size_t, double);

  double left_ = 0.0;
  double right_ = 0.0;      // no point lies above it
  double numerator_ = 0.0;  // point i is left + i * numerator / divisor ...
  double divisor_ = 1.0;
  double last_ = 0.0;       // ... except the last one, which is exactly this
  size_type count_ = 0;
  bool exact_ = true;  // false: the width overflows, interpolate instead
};

inline SamplePoints::iterator SamplePoints::begin() const noexcept { return iterator(this, 0); }
inline SamplePoints::iterator SamplePoints::end() const noexcept { return iterator(this, count_); }

static_assert(std::random_access_iterator<SamplePoints::iterator>);
static_assert(std::ranges::random_access_range<SamplePoints> && std::ranges::sized_range<SamplePoints> &&
              std::ranges::common_range<SamplePoints>);
static_assert(quillgraph::real_vector<SamplePoints>);

}  // namespace intervals

template <>
struct quillgraph::kind_name<intervals::SamplePoints> {
  static std::string name() { return "SamplePoints"; }
};
