/*
 * Fills in the few numbers from which SamplePoints computes a point on demand, for even spacing
 * and for a fixed step, and adds checked access and comparison.
 */
#include "platform/intervals/SamplePoints.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace intervals {

double SamplePoints::at(size_type i) const {
  if (i >= count_)
    throw std::out_of_range("no sample point " + std::to_string(i) + " among " + std::to_string(count_));
  return (*this)[i];
}

bool operator==(const SamplePoints& a, const SamplePoints& b) noexcept {
  // Compares computed points, not stored fields, so sequences built by length and by step can be
  // equal.
  return a.size() == b.size() && std::ranges::equal(a, b);
}

namespace detail {

SamplePoints evenly_spaced(double left, double right, std::size_t count) {
  SamplePoints p;
  p.left_ = left;
  p.right_ = right;
  p.count_ = count;
  // A single point sits on the left end.
  p.last_ = count == 1 ? left : right;
  // Below two points, count - 1 would be a zero divisor or wrap around.
  if (count >= 2) {
    p.numerator_ = right - left;
    p.divisor_ = static_cast<double>(count - 1);
    // Every product i * width stays finite, or the points are interpolated.
    p.exact_ = std::isfinite(p.numerator_ * p.divisor_);
  }
  return p;
}

SamplePoints stepped(double left, double right, double step, std::size_t count, double last) {
  SamplePoints p;
  p.left_ = left;
  p.right_ = right;
  p.numerator_ = step;
  p.divisor_ = 1.0;
  p.count_ = count;
  p.last_ = last;
  return p;
}

}  // namespace detail

}  // namespace intervals
