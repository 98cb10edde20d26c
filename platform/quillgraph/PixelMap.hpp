// Data coordinates to pixel coordinates of one plot's canvas: x to the right,
// y down, pixel centres at whole numbers. Any finite limits work, however wide
// (-DBL_MAX to DBL_MAX) or narrow (a span of one denormal): when the plain
// double arithmetic would overflow, the mapping is carried out in long double.
#pragma once

#include <cstddef>

#include "platform/quillgraph/LightMath.hpp"
#include "platform/quillgraph/PlotFrame.hpp"

namespace quillgraph {

class Canvas;

// One axis: a value to its pixel coordinate along `pixels` pixels.
class AxisMap {
 public:
  AxisMap(const Axis& axis, std::size_t pixels, bool downwards) noexcept;

  // Whether a value has a place on this axis at all: finite, and positive on
  // a log scale. Others leave a gap in a line.
  bool drawable(double v) const noexcept { return detail::is_finite(v) && (!log_ || v > 0); }

  // The pixel coordinate of a drawable value; far outside the canvas it may
  // be huge or infinite, never NaN.
  double operator()(double v) const noexcept {
    if (!plain_) return narrow(wide(v));
    return ((log_ ? detail::log10_of(v) : v) - origin_) * signed_scale_;
  }

  // The same, exact to long double and finite for every drawable value.
  long double wide(double v) const noexcept;

  // Whether the map is v -> (v - origin()) * scale() for every drawable v.
  bool linear() const noexcept { return plain_ && !log_; }
  double origin() const noexcept { return origin_; }
  double scale() const noexcept { return signed_scale_; }

 private:
  static double narrow(long double v) noexcept;

  bool log_, downwards_, plain_;
  double origin_, signed_scale_;  // pixel = (value - origin) * signed scale
  long double wide_lo_, wide_hi_, wide_scale_;
};

class PixelMap {
 public:
  PixelMap(const PlotFrame& frame, const Canvas& canvas) noexcept;

  bool drawable(double x, double y) const noexcept { return x_.drawable(x) && y_.drawable(y); }
  double px(double x) const noexcept { return x_(x); }
  double py(double y) const noexcept { return y_(y); }
  long double wide_px(double x) const noexcept { return x_.wide(x); }
  long double wide_py(double y) const noexcept { return y_.wide(y); }
  const AxisMap& x() const noexcept { return x_; }
  const AxisMap& y() const noexcept { return y_; }

 private:
  AxisMap x_, y_;
};

}  // namespace quillgraph
