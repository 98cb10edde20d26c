// A picture to show: the Mandelbrot set, smoothly colored. Used by the
// gallery and to make the benchmarks' PNG files.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "platform/colors/Array.hpp"
#include "platform/colors/Colorant.hpp"

namespace examples {

inline colors::Array<colors::RGB8, 2> mandelbrot(std::size_t rows, std::size_t cols) {
  colors::Array<colors::RGB8, 2> img({rows, cols});
  constexpr int limit = 96;
  for (std::size_t r = 0; r < rows; ++r)
    for (std::size_t c = 0; c < cols; ++c) {
      const double cx = -2.2 + 3.0 * static_cast<double>(c) / static_cast<double>(cols);
      const double cy = -1.2 + 2.4 * static_cast<double>(r) / static_cast<double>(rows);
      double x = 0, y = 0;
      int i = 0;
      for (; i < limit && x * x + y * y < 64; ++i) {
        const double t = x * x - y * y + cx;
        y = 2 * x * y + cy;
        x = t;
      }
      if (i == limit) continue;  // inside: black
      // A smooth escape count through a cyclic palette.
      const double v = i + 1 - std::log2(std::log2(x * x + y * y) / 2);
      auto wave = [&](double phase) { return static_cast<std::uint8_t>(127.5 + 127.5 * std::cos(0.18 * v + phase)); };
      img(r, c) = colors::RGB8(wave(4.0), wave(2.3), wave(1.0));
    }
  return img;
}

}  // namespace examples
