// Lines whose ends lie anywhere in the doubles: each draws its visible part,
// at once, and only dots the line passes through.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <limits>
#include <random>
#include <set>
#include <utility>

#include "platform/quillgraph/CanvasKinds.hpp"

namespace quillgraph {
namespace {

using Dots = std::set<std::pair<std::size_t, std::size_t>>;

Dots dots_of(const Canvas& c) {
  Dots dots;
  for (std::size_t y = 0; y < c.pixel_height(); ++y)
    for (std::size_t x = 0; x < c.pixel_width(); ++x)
      if (c.pixel(x, y)) dots.insert({x, y});
  return dots;
}

Dots row_of_dots(std::size_t y, std::size_t width) {
  Dots d;
  for (std::size_t x = 0; x < width; ++x) d.insert({x, y});
  return d;
}

Dots column_of_dots(std::size_t x, std::size_t height) {
  Dots d;
  for (std::size_t y = 0; y < height; ++y) d.insert({x, y});
  return d;
}

TEST(LineClip, FarEndsDrawTheVisiblePart) {
  const double big = DBL_MAX, nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    double x0, y0, x1, y1;
    Dots dots;
  } cases[] = {
      {"across, from -1e308 to 1e308", -1e308, 1, 1e308, 1, row_of_dots(1, 20)},
      {"across, from -DBL_MAX to DBL_MAX", -big, 7, big, 7, row_of_dots(7, 20)},
      {"across, from 1e30 back to -1e30", 1e30, 11, -1e30, 11, row_of_dots(11, 20)},
      {"down, from -1e200 to 1e200", 5, -1e200, 5, 1e200, column_of_dots(5, 12)},
      {"down, from DBL_MAX to -DBL_MAX", 19, big, 19, -big, column_of_dots(19, 12)},
      {"one end inside", 3, 4, -1e300, 4, Dots{{0, 4}, {1, 4}, {2, 4}, {3, 4}}},
      {"just outside", -0.6, -1e300, -0.6, 1e300, {}},
      {"beside", 30, 3, 1e308, 3, {}},
      {"NaN end", nan, 0, 3, 3, {}},
      {"infinite end", 0, 0, inf, 3, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BrailleCanvas canvas(10, 3);  // 20 x 12 dots
    canvas.line(c.x0, c.y0, c.x1, c.y1, Color());
    EXPECT_EQ(dots_of(canvas), c.dots);
  }
}

TEST(LineClip, ASteepLineFromFarAwayKeepsItsSlope) {
  BrailleCanvas canvas(10, 3);
  // y = 2x + 1, from x = -1e300 to x = 1e300.
  canvas.line(-1e300, -2e300 + 1, 1e300, 2e300 + 1, Color());
  for (std::size_t y = 1; y < 12; ++y) {
    SCOPED_TRACE(y);
    const double x = (static_cast<double>(y) - 1) / 2;
    EXPECT_TRUE(canvas.pixel(static_cast<std::size_t>(std::floor(x + 0.5)), y) ||
                canvas.pixel(static_cast<std::size_t>(std::floor(x)), y));
  }
}

// A finite coordinate from tiny to the largest double, or one near the canvas.
double random_coordinate(std::mt19937_64& rng, double size) {
  std::uniform_int_distribution<int> kind(0, 3);
  std::uniform_real_distribution<double> unit(0, 1);
  const double sign = unit(rng) < 0.5 ? -1 : 1;
  switch (kind(rng)) {
    case 0:
      return -3 + unit(rng) * (size + 6);
    case 1:
      return sign * std::pow(10.0, unit(rng) * 12);
    case 2:
      return sign * DBL_MAX * unit(rng);
    default:
      return sign * std::pow(10.0, -320 + unit(rng) * 628);
  }
}

// Distance from (px, py) to the segment, in long double.
long double distance_to_segment(long double px, long double py, long double x0, long double y0, long double x1,
                                long double y1) {
  const long double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
  long double t = len2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / len2 : 0;
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
}

TEST(LineClip, RandomLinesSetOnlyDotsOnTheLine) {
  std::mt19937_64 rng(20261218);
  std::size_t drawn = 0;
  for (int i = 0; i < 3000; ++i) {
    BrailleCanvas canvas(12, 4);  // 24 x 16 dots
    const double x0 = random_coordinate(rng, 24), y0 = random_coordinate(rng, 16);
    const double x1 = random_coordinate(rng, 24), y1 = random_coordinate(rng, 16);
    canvas.line(x0, y0, x1, y1, Color());
    // Within the dot's half-diagonal of the line, up to the rounding that
    // coordinates of this size carry.
    const long double size = std::max({std::abs(x0), std::abs(y0), std::abs(x1), std::abs(y1)});
    const long double tolerance = 0.75L + 1e-17L * size;
    const Dots dots = dots_of(canvas);
    drawn += !dots.empty();
    for (const auto& [x, y] : dots) {
      const long double d = distance_to_segment(x, y, x0, y0, x1, y1);
      ASSERT_LE(d, tolerance) << "dot " << x << "," << y << " of the line " << x0 << "," << y0 << " to " << x1
                              << "," << y1;
    }
    // A line near the canvas, on it for several dots, is drawn.
    if (size < 1e12 && dots.empty()) {
      for (std::size_t x = 0; x < 24; ++x)
        for (std::size_t y = 0; y < 16; ++y)
          ASSERT_GT(distance_to_segment(x, y, x0, y0, x1, y1), 0.5L)
              << "nothing drawn of the line " << x0 << "," << y0 << " to " << x1 << "," << y1;
    }
  }
  EXPECT_GT(drawn, 300u);  // enough of the random lines cross the canvas
}

}  // namespace
}  // namespace quillgraph
