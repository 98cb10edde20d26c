/*
 * Sets up the mapping from data values to pixels for both axes. Each axis is prepared twice, as a
 * plain double scale and as a long double one, and the constructor decides which of them the call
 * operator uses.
 */
#include "platform/quillgraph/PixelMap.hpp"

#include <cmath>
#include <limits>

#include "platform/quillgraph/Canvas.hpp"

namespace quillgraph {

namespace {

long double transformed(double v, bool log) noexcept { return log ? std::log10(static_cast<long double>(v)) : v; }

}  // namespace

AxisMap::AxisMap(const Axis& axis, std::size_t pixels, bool downwards) noexcept
    : log_(axis.scale == Scale::log10), downwards_(downwards) {
  const double lo = log_ ? std::log10(axis.min) : axis.min;
  const double hi = log_ ? std::log10(axis.max) : axis.max;
  const double last = pixels > 0 ? static_cast<double>(pixels - 1) : 0.0;
  const double scale = last / (hi - lo);
  // Fails when hi - lo overflows (the scale becomes 0), when a tiny span makes the scale infinite,
  // and for a single pixel; such axes go through wide().
  plain_ = std::isfinite(lo) && std::isfinite(hi) && std::isfinite(scale) && scale > 0;
  // Downwards, the maximum lands on pixel 0: for 0 to 10 over 11 pixels, 7 maps to (7 - 10) * -1 =
  // 3.
  origin_ = downwards ? hi : lo;
  signed_scale_ = downwards ? -scale : scale;
  wide_lo_ = transformed(axis.min, log_);
  wide_hi_ = transformed(axis.max, log_);
  const long double span = wide_hi_ - wide_lo_;
  wide_scale_ = span > 0 ? static_cast<long double>(last) / span : 0.0L;
}

long double AxisMap::wide(double v) const noexcept {
  const long double t = transformed(v, log_);
  return downwards_ ? (wide_hi_ - t) * wide_scale_ : (t - wide_lo_) * wide_scale_;
}

double AxisMap::narrow(long double v) noexcept {
  // Clamped because a long double may exceed the range of double.
  constexpr long double big = 1e300L;
  return static_cast<double>(v > big ? big : v < -big ? -big : v);
}

PixelMap::PixelMap(const PlotFrame& frame, const Canvas& canvas) noexcept
    : x_(frame.x_axis(), canvas.pixel_width(), false), y_(frame.y_axis(), canvas.pixel_height(), true) {}

}  // namespace quillgraph
