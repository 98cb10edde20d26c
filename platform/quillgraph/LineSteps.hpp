// The steps a line takes across the dots of a canvas.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace quillgraph {

// Where the dots of a line between two points within a canvas fall. It takes
// `count` steps of less than a dot along its longer direction, so that none
// is skipped: step i is at (x + i * step_x, y + i * step_y) in fixed point
// with 32 fractional bits, and the nearest dot (halves up) is set; the end
// point itself is the last dot.
struct LineSteps {
  static constexpr int bits = 32;
  static constexpr double one = 4294967296.0;
  static constexpr std::int64_t half = std::int64_t{1} << (bits - 1);

  std::int64_t x = 0, y = 0, step_x = 0, step_y = 0;
  std::size_t count = 0;
  bool steep = false;  // longer in y than in x

  static LineSteps of(double x0, double y0, double x1, double y1) noexcept {
    const double dx = x1 - x0, dy = y1 - y0;
    LineSteps s;
    s.count = static_cast<std::size_t>(static_cast<long>(std::max(std::abs(dx), std::abs(dy)))) + 1;
    // Nearest in fixed point, inline (std::llround is a library call).
    auto fixed = [](double v) { return static_cast<std::int64_t>(v * one + (v >= 0 ? 0.5 : -0.5)); };
    const double per_step = 1 / static_cast<double>(static_cast<long>(s.count));
    s.x = fixed(x0);
    s.y = fixed(y0);
    s.step_x = fixed(dx * per_step);
    s.step_y = fixed(dy * per_step);
    s.steep = std::abs(dy) > std::abs(dx);
    return s;
  }

  // The dot of step i (i < count) along each axis, clamped to the canvas.
  std::size_t dot_x(std::size_t i, std::size_t last) const noexcept { return dot(x, step_x, i, last); }
  std::size_t dot_y(std::size_t i, std::size_t last) const noexcept { return dot(y, step_y, i, last); }

 private:
  static std::size_t dot(std::int64_t start, std::int64_t step, std::size_t i, std::size_t last) noexcept {
    const std::int64_t d = (start + static_cast<std::int64_t>(i) * step + half) >> bits;
    return d < 0 ? 0 : static_cast<std::size_t>(d) > last ? last : static_cast<std::size_t>(d);
  }
};

}  // namespace quillgraph
