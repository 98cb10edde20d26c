// The fast drawing of lines (whole cells at a time, chains within one pixel
// column as runs) sets exactly the dots of the plain one: each step of
// LineSteps set by itself with set_pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <random>
#include <vector>

#include "platform/quillgraph/CanvasKinds.hpp"
#include "platform/quillgraph/PixelMap.hpp"
#include "platform/quillgraph/Quillgraph.hpp"

namespace quillgraph {
namespace {

// The plain drawing of a line whose ends lie within the canvas's dots.
void plain_line(Canvas& c, double x0, double y0, double x1, double y1, Color color = Color()) {
  const LineSteps steps = LineSteps::of(x0, y0, x1, y1);
  const std::size_t last_x = c.pixel_width() - 1, last_y = c.pixel_height() - 1;
  for (std::size_t i = 0; i < steps.count; ++i) c.set_pixel(steps.dot_x(i, last_x), steps.dot_y(i, last_y), color);
  auto nearest = [](double v, std::size_t last) {
    const auto d = static_cast<std::size_t>(std::floor(v + 0.5));
    return d < last ? d : last;
  };
  c.set_pixel(nearest(x1, last_x), nearest(y1, last_y), color);
}

// The rows with the color of each cell.
std::string rows(const Canvas& c) {
  std::string out;
  for (std::size_t r = 0; r < c.rows(); ++r) {
    c.render_row(r, ColorDepth::ansi256, out);
    out += '\n';
  }
  return out;
}

// A coordinate within [-0.5, size - 0.5], often on a half or an edge.
double coordinate(std::mt19937_64& rng, std::size_t size) {
  std::uniform_real_distribution<double> unit(0, 1);
  const double top = static_cast<double>(size) - 0.5;
  switch (rng() % 4) {
    case 0:
      return unit(rng) < 0.5 ? -0.5 : top;
    case 1:
      return std::floor(unit(rng) * static_cast<double>(size)) + 0.5 - (unit(rng) < 0.5 ? 1 : 0);
    default:
      return -0.5 + unit(rng) * static_cast<double>(size);
  }
}

TEST(LineSteps, RandomLinesSetThePlainDots) {
  std::mt19937_64 rng(42);
  for (const Type& kind : {type_of<BrailleCanvas>(), type_of<BlockCanvas>(), type_of<AsciiCanvas>()}) {
    SCOPED_TRACE(kind.name());
    for (int i = 0; i < 2000; ++i) {
      auto fast = make_canvas(kind, 13, 5);
      auto plain = make_canvas(kind, 13, 5);
      // Lines of one color, then of another over them.
      const Color colors[] = {Color::red(), Color::red(), i % 2 ? Color::blue() : Color::red(), Color::red()};
      for (Color color : colors) {
        const double x0 = coordinate(rng, fast->pixel_width()), y0 = coordinate(rng, fast->pixel_height());
        const double x1 = coordinate(rng, fast->pixel_width()), y1 = coordinate(rng, fast->pixel_height());
        fast->line(x0, y0, x1, y1, color);
        plain_line(*plain, x0, y0, x1, y1, color);
      }
      ASSERT_EQ(rows(*fast), rows(*plain)) << "case " << i;
    }
  }
}

// So many lines that rows fill up: lines of the one color across full rows
// are skipped, and a line of another color still draws.
TEST(LineSteps, LinesOverAFullCanvasSetThePlainDots) {
  std::mt19937_64 rng(5);
  for (const Type& kind : {type_of<BrailleCanvas>(), type_of<BlockCanvas>(), type_of<AsciiCanvas>()}) {
    SCOPED_TRACE(kind.name());
    auto fast = make_canvas(kind, 6, 3);
    auto plain = make_canvas(kind, 6, 3);
    for (int i = 0; i < 600; ++i) {
      const Color color = i == 400 ? Color::blue() : Color::red();
      const double x0 = coordinate(rng, fast->pixel_width()), y0 = coordinate(rng, fast->pixel_height());
      const double x1 = coordinate(rng, fast->pixel_width()), y1 = coordinate(rng, fast->pixel_height());
      fast->line(x0, y0, x1, y1, color);
      plain_line(*plain, x0, y0, x1, y1, color);
      ASSERT_EQ(rows(*fast), rows(*plain)) << "line " << i;
    }
  }
}

// A line plot of random points, sorted or not, against the plain drawing of
// each of its segments.
TEST(LineSteps, LinePlotsOfRandomPointsSetThePlainDots) {
  std::mt19937_64 rng(9);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int i = 0; i < 200; ++i) {
    const bool sorted = i % 2 == 0;
    const std::size_t n = 2 + rng() % 3000;
    std::vector<double> xs, ys;
    for (std::size_t k = 0; k < n; ++k) {
      xs.push_back(sorted ? static_cast<double>(k) : unit(rng));
      ys.push_back(sorted ? std::sin(static_cast<double>(k) / 50) + 0.05 * unit(rng) : unit(rng));
    }
    const auto plot = lineplot(xs, ys, {{"width", 17}, {"height", 6}});
    const PixelMap map(plot, plot.graphics());
    auto plain = plot.graphics().blank(17, 6);
    for (std::size_t k = 0; k + 1 < n; ++k)
      plain_line(*plain, map.px(xs[k]), map.py(ys[k]), map.px(xs[k + 1]), map.py(ys[k + 1]), Color::cycle(0));
    ASSERT_EQ(rows(plot.graphics()), rows(*plain)) << "case " << i;
  }
}

}  // namespace
}  // namespace quillgraph
