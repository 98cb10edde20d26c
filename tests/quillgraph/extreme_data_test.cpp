// Finite data of any size gets finite limits that contain it, its points in
// the right places, and tick labels that tell the limits apart.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/quillgraph/NumberFormat.hpp"
#include "platform/quillgraph/Quillgraph.hpp"

namespace quillgraph {
namespace {

using namespace quillgraph::literals;
using V = std::vector<double>;

// The canvas alone, without frame and tick labels.
std::string canvas_rows(const Plot<Canvas>& plot) {
  std::string out;
  // The rows are collected in one string, which relies on render_row appending to `out` and not
  // replacing it.
  for (std::size_t r = 0; r < plot.graphics().rows(); ++r) {
    plot.graphics().render_row(r, ColorDepth::none, out);
    out += '\n';
  }
  return out;
}

// A fixed size, so that the pictures of two plots can be compared cell by cell.
const KeywordSet small{{"width", 8}, {"height", 4}};
KeywordSet small_with(KeywordSet extra) { return merge(small, extra); }

// Each extreme plot draws the same picture as a plot of plain numbers.
TEST(ExtremeData, DrawsWhatPlainNumbersDraw) {
  // The plain twin keeps the proportions of the extreme plot, not its values, so both must light
  // the same dots. Frames and tick labels differ and are left out of the comparison.
  struct Case {
    const char* what;
    std::function<Plot<Canvas>()> extreme, plain;
  } cases[] = {
      {"diagonal from -1e308 to 1e308", [] { return lineplot(V{-1e308, 0, 1e308}, V{-1e308, 0, 1e308}, small); },
       [] { return lineplot(V{-1, 0, 1}, V{-1, 0, 1}, small); }},
      {"x from -DBL_MAX to DBL_MAX", [] { return scatterplot(V{-DBL_MAX, 0, DBL_MAX}, V{1, 2, 3}, small); },
       [] { return scatterplot(V{-1, 0, 1}, V{1, 2, 3}, small); }},
      {"a span of one denormal", [] { return lineplot(V{0, 5e-324}, V{0, 5e-324}, small); },
       [] { return lineplot(V{0, 1}, V{0, 1}, small); }},
      {"a span of 1e-310", [] { return lineplot(V{1e-310, 2e-310}, V{0, 1}, small); },
       [] { return lineplot(V{1, 2}, V{0, 1}, small); }},
      {"xlim of nearly all doubles", [] {
         // The limits lie 3.4e308 apart, more than DBL_MAX, so a plain high - low would be
         // infinite. As 1.7e307 is a tenth of 1.7e308, the twin has its points at 0.1 between
         // limits of -1 and 1.
         return scatterplot(V{-1.7e307, 0, 1.7e307}, V{1, 2, 3}, small_with({{"xlim", std::pair(-1.7e308, 1.7e308)}}));
       },
       [] { return scatterplot(V{-0.1, 0, 0.1}, V{1, 2, 3}, small_with({{"xlim", std::pair(-1.0, 1.0)}})); }},
      {"a line from far beyond xlim", [] {
         // The data is constant in y, so the part of the line inside the limits is flat and
         // crosses the whole canvas in both plots.
         return lineplot(V{-2e306, 2e306}, V{0.5, 0.5}, small_with({{"xlim", std::pair(0.0, 1.0)}}));
       },
       [] { return lineplot(V{-2, 2}, V{0.5, 0.5}, small_with({{"xlim", std::pair(0.0, 1.0)}})); }},
      {"xlim of 1e-300 and data of 2e6", [] {
         // At x = 0 the line has covered 1e6 of its 4e6, a quarter of its rise. The window is so
         // narrow that the line looks flat at y = 0.25, as it does in the twin with the window 0
         // to 1e-6.
         return lineplot(V{-1e6, 3e6}, V{0, 1}, small_with({{"xlim", std::pair(0.0, 1e-300)}}));
       },
       [] { return lineplot(V{-1, 3}, V{0, 1}, small_with({{"xlim", std::pair(0.0, 1e-6)}})); }},
      {"log axis up to 1.5e308", [] { return scatterplot(V{1, 1.5e308}, V{1, 2}, small_with({{"xscale", "log10"_sym}})); },
       [] { return scatterplot(V{1, 100}, V{1, 2}, small_with({{"xscale", "log10"_sym}})); }},
      {"log axis down to 5e-324", [] {
         // The smallest positive double has a logarithm of about -323.3. With two points, each
         // sits at its end of the axis whatever number of decades lies between them.
         return scatterplot(V{5e-324, 1}, V{1, 2}, small_with({{"xscale", "log10"_sym}}));
       },
       [] { return scatterplot(V{0.01, 1}, V{1, 2}, small_with({{"xscale", "log10"_sym}})); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Plot<Canvas> extreme = c.extreme();
    EXPECT_EQ(canvas_rows(extreme), canvas_rows(c.plain()));
    for (const Axis& a : {extreme.x_axis(), extreme.y_axis()}) {
      EXPECT_TRUE(std::isfinite(a.min) && std::isfinite(a.max) && a.min < a.max) << a.min << " " << a.max;
      // A log axis needs a lower limit above zero, as zero has no finite logarithm.
      if (a.scale == Scale::log10) {
        EXPECT_GT(a.min, 0);
      }
    }
    const std::string text = to_string(extreme);
    EXPECT_EQ(text.find("Inf"), std::string::npos) << text;
    EXPECT_EQ(text.find("NaN"), std::string::npos) << text;
  }
}

TEST(ExtremeData, ConstantDataAtTheEndsOfTheDoubles) {
  // Constant data has no span, so the limits must be widened around it. At DBL_MAX there is no
  // finite number above, so the room has to come from below; at 5e-324, half the value already
  // rounds to zero.
  for (double v : {DBL_MAX, -DBL_MAX, 5e-324, -5e-324, 1e-310}) {
    SCOPED_TRACE(v);
    auto plot = lineplot(V{0, 1}, V{v, v}, small);
    EXPECT_LE(plot.y_axis().min, v);
    EXPECT_GE(plot.y_axis().max, v);
    EXPECT_LT(plot.y_axis().min, plot.y_axis().max);
    EXPECT_NE(canvas_rows(plot), canvas_rows(lineplot(V{}, V{}, small)));  // the line is drawn
    const std::string text = to_string(plot);
    EXPECT_EQ(text.find("Inf"), std::string::npos) << text;
  }
}

TEST(ExtremeData, LimitsContainDataWhoseSpanIsBelowTheRounding) {
  // Doubles of this size are about 1.5e-8 apart, so the two values differ by just five steps.
  // Limits rounded to fewer digits could leave a point outside.
  auto plot = scatterplot(V{123456789.0, 123456789.00000007}, V{0, 1}, small);
  EXPECT_LE(plot.x_axis().min, 123456789.0);
  EXPECT_GE(plot.x_axis().max, 123456789.00000007);
  const std::string rows = canvas_rows(plot);
  EXPECT_EQ(rows, canvas_rows(scatterplot(V{0, 1}, V{0, 1}, small)));  // both points, in the corners
}

TEST(ExtremeData, TickLabelsTellTheLimitsApart) {
  // A pair gets as many digits as it takes to tell its limits apart. The two values near 0.1 are
  // neighboring doubles and need 17 digits, while -DBL_MAX and DBL_MAX differ already with four.
  // The denormals 5e-324 and 1e-323 are one and two times the smallest double, hence 4.941e-324
  // and 9.881e-324.
  struct Case {
    double low, high;
    const char* low_text;
    const char* high_text;
  } cases[] = {
      {123456, 123457, "123456", "123457"},
      {1e-5, 1.00001e-5, "1e-5", "0.0000100001"},
      {0.1, 0.10000000000000002, "0.10000000000000001", "0.10000000000000002"},
      {-1e-300, 1e-300, "-1e-300", "1e-300"},
      {5e-324, 1e-323, "4.941e-324", "9.881e-324"},
      {1e-5, 2e-5, "1e-5", "2e-5"},
      {0, 1e-9, "0", "1e-9"},
      {-DBL_MAX, DBL_MAX, "-1.798e308", "1.798e308"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.low_text);
    const auto [low, high] = format_limits(c.low, c.high, false);
    EXPECT_EQ(low, c.low_text);
    EXPECT_EQ(high, c.high_text);
  }
}

// A random value of any magnitude, and sometimes one a few units of rounding
// from another.
double random_value(std::mt19937_64& rng, const V& before) {
  std::uniform_real_distribution<double> unit(0, 1);
  // In about three of ten calls with an earlier value, the result lies 1 to 4 representable steps
  // above the last one. Stepping toward DBL_MAX cannot run into infinity.
  if (!before.empty() && unit(rng) < 0.3) {
    double v = before.back();
    for (int steps = 1 + static_cast<int>(unit(rng) * 4); steps > 0; --steps) v = std::nextafter(v, DBL_MAX);
    return v;
  }
  const double sign = unit(rng) < 0.5 ? -1 : 1;
  // One in ten is a uniform share of DBL_MAX, which favors the largest magnitudes. The others have
  // an exponent spread evenly from -320 to 308, reaching down into the denormals while staying
  // finite at the top.
  return unit(rng) < 0.1 ? sign * DBL_MAX * unit(rng) : sign * std::pow(10.0, -320 + unit(rng) * 628);
}

TEST(ExtremeData, RandomDataGetsLimitsThatContainItAndTwoTickTexts) {
  // A fixed seed makes a failing round come back on each run.
  std::mt19937_64 rng(7);
  for (int i = 0; i < 2000; ++i) {
    V xs, ys;
    const int n = 1 + static_cast<int>(rng() % 4);
    for (int k = 0; k < n; ++k) {
      xs.push_back(random_value(rng, xs));
      ys.push_back(random_value(rng, ys));
    }
    const bool log = rng() % 4 == 0;
    // Signs are dropped after all values are drawn, so values a few steps apart stay that close.
    if (log)
      for (double& x : xs) x = std::abs(x);
    auto plot = scatterplot(xs, ys, small_with({{"xscale", log ? "log10"_sym : "linear"_sym}}));
    for (const auto& [axis, data] : {std::pair{plot.x_axis(), xs}, std::pair{plot.y_axis(), ys}}) {
      ASSERT_TRUE(std::isfinite(axis.min) && std::isfinite(axis.max) && axis.min < axis.max);
      for (double v : data)
        if (axis.scale == Scale::linear || v > 0) {
          ASSERT_TRUE(axis.min <= v && v <= axis.max) << v;
        }
      const auto [low, high] = format_limits(axis.min, axis.max, true);
      ASSERT_NE(low, high) << axis.min << " " << axis.max;
      // The text 0 is reserved for a limit that is zero; a tiny limit such as 1e-310 must keep its
      // exponent.
      ASSERT_TRUE(axis.min == 0 || low != "0") << axis.min;
      ASSERT_TRUE(axis.max == 0 || high != "0") << axis.max;
    }
  }
}

}  // namespace
}  // namespace quillgraph
