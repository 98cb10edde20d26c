// The fast drawing of lines (whole cells at a time, chains within one pixel
// column as runs, lines and stretches of lines over cells already full in
// their color skipped) sets exactly the dots of the plain one: each step of
// LineSteps set by itself with set_pixel, and every cell the color of the
// last line that set a dot there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/colors/SgrDepth.hpp"
#include "platform/quillgraph/CanvasKinds.hpp"
#include "platform/quillgraph/PixelMap.hpp"
#include "platform/quillgraph/Quillgraph.hpp"
#include "platform/quillgraph/SettledCells.hpp"

namespace quillgraph {
namespace {

using namespace quillgraph::literals;

// The plain drawing of a line whose ends lie within the canvas's dots: a dash
// pattern counts the dots along the longer direction.
void plain_line(Canvas& c, double x0, double y0, double x1, double y1, Color color = Color(),
                LinePattern pattern = LinePattern::solid) {
  const LineSteps steps = LineSteps::of(x0, y0, x1, y1);
  const std::size_t last_x = c.pixel_width() - 1, last_y = c.pixel_height() - 1;
  auto put = [&](std::size_t ix, std::size_t iy) {
    if (pattern_keeps(pattern, steps.steep ? iy : ix)) c.set_pixel(ix, iy, color);
  };
  for (std::size_t i = 0; i < steps.count; ++i) put(steps.dot_x(i, last_x), steps.dot_y(i, last_y));
  auto nearest = [](double v, std::size_t last) {
    const auto d = static_cast<std::size_t>(std::floor(v + 0.5));
    return d < last ? d : last;
  };
  put(nearest(x1, last_x), nearest(y1, last_y));
}

// The plain drawing of a line with ends anywhere: its visible part drawn
// alone (on a blank canvas nothing can be skipped), then each of its dots
// set with set_pixel.
template <class T>
void plain_clipped_line(Canvas& c, T x0, T y0, T x1, T y1, Color color, LinePattern pattern) {
  const auto alone = c.blank(c.columns(), c.rows());
  if constexpr (std::is_same_v<T, long double>)
    alone->line_wide(x0, y0, x1, y1, color, pattern);
  else
    alone->line(x0, y0, x1, y1, color, pattern);
  for (std::size_t y = 0; y < c.pixel_height(); ++y)
    for (std::size_t x = 0; x < c.pixel_width(); ++x)
      if (alone->pixel(x, y)) c.set_pixel(x, y, color);
}

// The rows with the color of each cell.
std::string rows(const Canvas& c, ColorDepth depth = ColorDepth::ansi256) {
  std::string out;
  for (std::size_t r = 0; r < c.rows(); ++r) {
    c.render_row(r, depth, out);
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

// A coordinate anywhere: near the canvas, well beyond it, or far away.
double far_coordinate(std::mt19937_64& rng, std::size_t size) {
  std::uniform_real_distribution<double> unit(-1, 1);
  switch (rng() % 3) {
    case 0:
      return static_cast<double>(size) * (0.5 + 2 * unit(rng));
    case 1:
      return 1e6 * unit(rng);
    default:
      return 1e300 * unit(rng);
  }
}

// Lines in several colors and dash patterns, with ends on the canvas or far
// beyond it, runs within a pixel column, single dots and markers, at random
// over a small canvas that soon fills up. Colors keep changing hands: a cell
// skipped as settled in one color must take the next color drawn over it.
TEST(LineSteps, MixedDrawingOnAFillingCanvasSetsThePlainDotsAndColors) {
  std::mt19937_64 rng(77);
  const Color palette[] = {Color::red(), Color::blue(), Color(), Color::rgb(10, 200, 30)};
  const LinePattern patterns[] = {LinePattern::solid, LinePattern::dashed, LinePattern::dotted,
                                  LinePattern::dash_dot};
  for (const auto& [kind, columns, cell_rows] : {std::tuple{type_of<BrailleCanvas>(), 7, 3}, {type_of<BrailleCanvas>(), 24, 6},
                                             {type_of<BlockCanvas>(), 7, 3}, {type_of<AsciiCanvas>(), 24, 6}}) {
    SCOPED_TRACE(kind.name() + " " + std::to_string(columns) + " x " + std::to_string(cell_rows));
    auto fast = make_canvas(kind, columns, cell_rows);
    auto plain = make_canvas(kind, columns, cell_rows);
    const std::size_t w = fast->pixel_width(), h = fast->pixel_height();
    Color spell = palette[0];
    for (int i = 0; i < 6000; ++i) {
      // Long spells of one color, so that cells settle in it; now and then
      // another color for one drawing.
      if (rng() % 400 == 0) spell = palette[rng() % 4];
      const Color color = rng() % 40 == 0 ? palette[rng() % 4] : spell;
      const LinePattern pattern = rng() % 4 == 0 ? patterns[rng() % 4] : LinePattern::solid;
      switch (rng() % 10) {
        case 0: {
          const double x0 = far_coordinate(rng, w), y0 = far_coordinate(rng, h);
          const double x1 = far_coordinate(rng, w), y1 = far_coordinate(rng, h);
          fast->line(x0, y0, x1, y1, color, pattern);
          plain_clipped_line(*plain, x0, y0, x1, y1, color, pattern);
          break;
        }
        case 1: {
          const std::size_t x = rng() % w, a = rng() % h, b = rng() % h;
          fast->column(x, std::min(a, b), std::max(a, b), color, pattern);
          for (std::size_t y = std::min(a, b); y <= std::max(a, b); ++y)
            if (pattern_keeps(pattern, y)) plain->set_pixel(x, y, color);
          break;
        }
        case 2: {
          const std::size_t x = rng() % w, y = rng() % h;
          if (rng() % 3 == 0) {
            fast->put_marker(x / 2, y / fast->dots_per_row(), "o", color);
            plain->put_marker(x / 2, y / plain->dots_per_row(), "o", color);
          } else {
            fast->set_pixel(x, y, color);
            plain->set_pixel(x, y, color);
          }
          break;
        }
        default: {
          const double x0 = coordinate(rng, w), y0 = coordinate(rng, h);
          const double x1 = coordinate(rng, w), y1 = coordinate(rng, h);
          fast->line(x0, y0, x1, y1, color, pattern);
          plain_line(*plain, x0, y0, x1, y1, color, pattern);
        }
      }
      if (i % 20 == 0) {
        ASSERT_EQ(rows(*fast), rows(*plain)) << "after drawing " << i;
      }
    }
    ASSERT_EQ(rows(*fast), rows(*plain));
  }
}

// The plain drawing of one line series: each drawable point that starts a
// line is a dot, and neighbouring drawable points are joined; two ends in
// one pixel column by the dots between their rows (a dash pattern counting
// rows), ends beyond the canvas at their exact places.
void plain_series(Canvas& c, const PixelMap& map, const std::vector<double>& xs, const std::vector<double>& ys,
                  Color color, LinePattern pattern) {
  bool joined = false, last_inside = false;
  double last_x = 0, last_y = 0;
  for (std::size_t k = 0; k < xs.size(); ++k) {
    const double x = xs[k], y = ys[k];
    if (!map.drawable(x, y)) {
      joined = false;
      continue;
    }
    const double px = map.px(x), py = map.py(y);
    const bool inside = c.inside_x(px) && c.inside_y(py);
    if (!joined) {
      if (inside) plain_line(c, px, py, px, py, color, pattern);
    } else if (inside && last_inside) {
      const double lx = map.px(last_x), ly = map.py(last_y);
      if (Canvas::dot_of(px) == Canvas::dot_of(lx)) {
        const std::size_t a = Canvas::dot_of(py), b = Canvas::dot_of(ly);
        for (std::size_t row = std::min(a, b); row <= std::max(a, b); ++row)
          if (pattern_keeps(pattern, row)) c.set_pixel(Canvas::dot_of(px), row, color);
      } else {
        plain_line(c, lx, ly, px, py, color, pattern);
      }
    } else {
      plain_clipped_line(c, map.wide_px(last_x), map.wide_py(last_y), map.wide_px(x), map.wide_py(y), color,
                         pattern);
    }
    joined = true;
    last_inside = inside;
    last_x = x;
    last_y = y;
  }
}

// Several series on one plot, each in its own color and dash pattern (the
// plot gives line series solid, dashed, dotted and dash-dot lines in turn):
// sorted or scattered points, with gaps, beyond narrow limits, on a log
// axis, over canvases small enough to fill up.
TEST(LineSteps, LinePlotsOfSeveralSeriesSetThePlainDots) {
  std::mt19937_64 rng(2026);
  std::uniform_real_distribution<double> unit(0, 1);
  const LinePattern patterns[] = {LinePattern::solid, LinePattern::dashed, LinePattern::dotted,
                                  LinePattern::dash_dot};
  const char* colors[] = {"red", "blue", "#20c040", "default", "yellow"};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (int i = 0; i < 100; ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    const bool log = i % 5 == 4, narrow = i % 3 == 1;
    const std::size_t width = 3 + rng() % 20, height = 2 + rng() % 6, series = 1 + rng() % 5;
    KeywordSet options{{"width", static_cast<std::int64_t>(width)}, {"height", static_cast<std::int64_t>(height)}};
    if (narrow) options = merge(options, KeywordSet{{"xlim", std::pair{0.2, 0.7}}, {"ylim", std::pair{0.3, 0.6}}});
    if (log) options = merge(options, KeywordSet{{"yscale", "log10"_sym}});
    std::vector<std::vector<double>> xs(series), ys(series);
    for (std::size_t s = 0; s < series; ++s) {
      const bool sorted = rng() % 2 == 0;
      const std::size_t n = 1 + rng() % 2500;
      for (std::size_t k = 0; k < n; ++k) {
        xs[s].push_back(sorted ? static_cast<double>(k) / static_cast<double>(n) : unit(rng));
        ys[s].push_back(rng() % 500 == 0 ? nan : sorted ? 0.5 + 0.4 * std::sin(xs[s].back() * 9) : unit(rng));
      }
    }
    auto plot = lineplot(xs[0], ys[0], merge(options, KeywordSet{{"color", colors[0]}}));
    for (std::size_t s = 1; s < series; ++s) lineplot(plot, xs[s], ys[s], {{"color", colors[s]}});
    const PixelMap map(plot, plot.graphics());
    // Without color the dash patterns; with color every dot of every line.
    auto plain = plot.graphics().blank(plot.graphics().columns(), plot.graphics().rows());
    auto solid = plot.graphics().blank(plot.graphics().columns(), plot.graphics().rows());
    for (std::size_t s = 0; s < series; ++s) {
      const Color color = Color::from_value(Value(colors[s]), "color");
      plain_series(*plain, map, xs[s], ys[s], color, patterns[s % 4]);
      plain_series(*solid, map, xs[s], ys[s], color, LinePattern::solid);
    }
    ASSERT_EQ(rows(plot.graphics(), ColorDepth::none), rows(*plain, ColorDepth::none));
    if (series == 1)
      ASSERT_EQ(rows(plot.graphics()), rows(*plain));
    else
      ASSERT_EQ(colors::at_depth(rows(plot.graphics()), ColorDepth::none), rows(*solid, ColorDepth::none));
  }
}

// The summary of settled cells: for a box of cells, whether all of them were
// full in the summary's color when it was taken.
TEST(SettledCells, BoxesOfFullCellsInOneColor) {
  // 3 x 2 cells of 2 x 2 dots (full: 0xF): the middle cell of the top row is
  // not full, the last cell of the bottom row is full in another color.
  const std::uint8_t masks[] = {0xF, 0x7, 0xF, 0xF, 0xF, 0xF};
  const Color red = Color::red(), blue = Color::blue();
  const Color colors[] = {red, red, red, red, red, blue};
  SettledCells cells;
  EXPECT_FALSE(cells.holds_for(red));
  cells.take(masks, colors, 0xF, 3, 2, red);
  ASSERT_TRUE(cells.holds_for(red));
  EXPECT_FALSE(cells.holds_for(blue));
  struct Case {
    std::size_t c0, r0, c1, r1;
    bool settled;
  } cases[] = {{0, 0, 0, 1, true},  {0, 0, 0, 0, true},  {1, 0, 1, 0, false}, {0, 1, 1, 1, true},
               {0, 1, 2, 1, false}, {2, 0, 2, 0, true},  {0, 0, 2, 1, false}, {1, 1, 1, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.c0) + "," + std::to_string(c.r0) + " to " + std::to_string(c.c1) + "," +
                 std::to_string(c.r1));
    EXPECT_EQ(cells.box_settled(c.c0, c.r0, c.c1, c.r1), c.settled);
  }
  cells.drawing(red);  // the same color keeps the summary
  EXPECT_TRUE(cells.holds_for(red));
  cells.drawing(blue);  // another ends it
  EXPECT_FALSE(cells.holds_for(red));
}

// Values of any real kind draw the same plot as the same values in doubles
// (those are drawn where they lie, others through a copy in pieces).
TEST(LineSteps, EveryKindOfRealDrawsTheSameLines) {
  std::vector<double> xs, ys;
  std::vector<float> fx, fy;
  std::vector<std::int64_t> ix, iy;
  for (int k = 0; k < 1000; ++k) {
    ix.push_back((k * 37) % 101);
    iy.push_back((k * 53) % 89);
    fx.push_back(static_cast<float>(ix.back()));
    fy.push_back(static_cast<float>(iy.back()));
    xs.push_back(static_cast<double>(ix.back()));
    ys.push_back(static_cast<double>(iy.back()));
  }
  const std::string doubles = to_string(lineplot(xs, ys));
  EXPECT_EQ(to_string(lineplot(fx, fy)), doubles);
  EXPECT_EQ(to_string(lineplot(ix, iy)), doubles);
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
