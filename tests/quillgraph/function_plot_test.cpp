// Function plots: every option checked before the first call, one call per
// point, and over increasing points a memory that follows the canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <mutex>
#include <random>
#include <ranges>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/quillgraph/FunctionSamples.hpp"
#include "platform/quillgraph/ParallelFunction.hpp"
#include "platform/quillgraph/Processors.hpp"
#include "platform/quillgraph/Quillgraph.hpp"

namespace quillgraph {
namespace {

using namespace quillgraph::literals;
using V = std::vector<double>;

// n points from a to b, increasing.
V points(std::size_t n, double a, double b) {
  V xs;
  // Dividing by n - 1 makes the last point land on b: for n = 3 from 0 to 1 this gives 0, 0.5, 1.
  // It needs n of at least 2, since n = 1 would divide 0 by 0 and yield NaN; a test that wants a
  // single point writes it out instead.
  for (std::size_t i = 0; i < n; ++i) xs.push_back(a + (b - a) * static_cast<double>(i) / static_cast<double>(n - 1));
  return xs;
}

TEST(FunctionPlot, CallsTheFunctionOnceAtEachPoint) {
  std::size_t calls = 0;
  // The counter is captured by reference, so the copies of f stored in Functions below all add to
  // the same calls.
  auto f = [&calls](double x) {
    ++calls;
    return std::sin(x);
  };
  const V xs = points(10'000, 0, 6);
  lineplot(xs, f);
  EXPECT_EQ(calls, xs.size());
  calls = 0;
  using Functions = std::vector<std::function<double(double)>>;
  lineplot(xs, Functions{f, f, f});
  EXPECT_EQ(calls, 3 * xs.size());
  calls = 0;
  // Plotting xs against itself calls no function, so the count that follows comes only from adding
  // f to an existing plot.
  auto plot = lineplot(xs, xs);
  lineplot(plot, xs, f);
  EXPECT_EQ(calls, xs.size());
  calls = 0;
  V shuffled = xs;
  // Shuffled points are no longer increasing, so nothing may be summarised on the strength of
  // their order, yet the count must stay at one call per point. The fixed seed keeps the order the
  // same from run to run.
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(1));
  lineplot(shuffled, f);
  EXPECT_EQ(calls, xs.size());
}

TEST(FunctionPlot, ChecksEveryOptionBeforeTheFirstCall) {
  std::size_t calls = 0;
  auto f = [&calls](double x) {
    ++calls;
    return x;
  };
  using Functions = std::vector<std::function<double(double)>>;
  const V xs = points(1000, 0, 1);
  // Each set holds exactly one option, so names().front() both labels the trace and decides below
  // whether the set applies to an existing plot.
  const KeywordSet refused[] = {
      {{"titel", "typo"}},
      {{"width", 0}},
      {{"width", 100'000}},
      {{"height", -1}},
      {{"color", "purple"}},
      {{"marker", "x"}},
      {{"canvas", type_of<int>()}},
      {{"xlim", std::pair(2.0, 1.0)}},
      {{"name", 3}},
  };
  for (const KeywordSet& kw : refused) {
    SCOPED_TRACE(kw.names().front());
    EXPECT_THROW(lineplot(xs, f, kw), std::invalid_argument);
    EXPECT_THROW(lineplot(xs, Functions{f}, kw), std::invalid_argument);
    // A fresh plot of plain values for each set: building it calls no function, and nothing an
    // earlier set did to a plot can carry over.
    auto plot = lineplot(xs, xs);
    if (kw.names().front() != "titel" && kw.names().front() != "color" && kw.names().front() != "marker" &&
        kw.names().front() != "name")
      continue;  // the others set up a new plot
    EXPECT_THROW(lineplot(plot, xs, f, kw), std::invalid_argument);
  }
  // Checked once after the loop, so a single call during any of the refused plots would show.
  EXPECT_EQ(calls, 0u);
}

// A sequence that claims to be huge and falls: it cannot be kept.
TEST(FunctionPlot, TooManyValuesToKeepIsAClearErrorBeforeAnyCall) {
  std::size_t calls = 0;
  auto f = [&calls](double x) {
    ++calls;
    return x;
  };
  // The view computes its values on demand and stores none, so the test itself needs no memory,
  // while keeping 2^40 doubles would take 8 TiB. The values fall 0, -1, -2, ..., so the summary
  // for increasing points does not apply.
  const auto falling = std::views::iota(std::int64_t{0}, std::int64_t{1} << 40) |
                       std::views::transform([](std::int64_t i) { return -static_cast<double>(i); });
  try {
    lineplot(falling, f);
    FAIL() << "no error";
  } catch (const std::length_error& e) {
    EXPECT_NE(std::string(e.what()).find("give the points in increasing order"), std::string::npos) << e.what();
  }
  EXPECT_EQ(calls, 0u);
}

TEST(FunctionPlot, OverIncreasingPointsKeepsWhatEachColumnNeeds) {
  // A million points over 80 columns is 12,500 per column, far more than the four per column
  // allowed below.
  const V xs = points(1'000'000, 0, 1);
  const Axis axis{0, 1, Scale::linear};
  const AxisMap map(axis, 80, false);
  FunctionSamples samples(map, 80, Scale::linear);
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> noise(-1, 1);
  // The noise makes neighbouring values jump, so the bound has to hold for a ragged curve and not
  // just for a smooth one.
  for (double x : xs) samples.add(x, std::sin(20 * x) + noise(rng));
  EXPECT_LE(samples.finish().xs.size(), 80u * 4);
  // A gap at every other point: a million chains, kept as at most 64 per
  // column (each four points and a gap).
  FunctionSamples gappy(map, 80, Scale::linear);
  // Even indices are finite and odd ones NaN, so each finite value stands alone between gaps,
  // about 6,250 of them in a column.
  for (std::size_t i = 0; i < xs.size(); ++i)
    gappy.add(xs[i], i % 2 ? std::numeric_limits<double>::quiet_NaN() : noise(rng));
  // 80 * 64 * 5 is 25,600 for the chains, and the further 640 leaves eight points of slack per
  // column, against a million points added.
  EXPECT_LE(gappy.finish().xs.size(), 80u * 64 * 5 + 80u * 8);
}

// Drawn from what is kept, a function looks exactly as its values do.
TEST(FunctionPlot, DrawsTheDotsOfItsValues) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> unit(0, 1);
  // A wild function: noise, jumps, gaps, infinities.
  auto wild = [&](double x) {
    // One draw picks the branch: 2% NaN, 1% infinity, 2% a drop to -5, and otherwise the noisy
    // sine, which draws a second time. The result therefore depends on the order of calls and not
    // only on x, so a value cannot be computed again later.
    const double u = unit(rng);
    if (u < 0.02) return nan;
    if (u < 0.03) return inf;
    if (u < 0.05) return -5.0;
    return std::sin(9 * x) + 0.3 * unit(rng);
  };
  const KeywordSet settings[] = {
      {},
      {{"xlim", std::pair(0.3, 0.7)}},
      {{"ylim", std::pair(-0.5, 0.5)}},
      {{"xlim", std::pair(-1.0, 2.0)}, {"ylim", std::pair(0.0, 1.5)}},
      {{"yscale", "log10"_sym}},
      {{"canvas", type_of<AsciiCanvas>()}, {"width", 13}, {"height", 5}},
  };
  for (std::size_t n : {3u, 500u, 20'000u}) {
    for (std::size_t s = 0; s < std::size(settings); ++s) {
      const KeywordSet& kw = settings[s];
      SCOPED_TRACE(n);
      SCOPED_TRACE(s);
      const V xs = points(n, 0, 1);
      V ys;
      // Notes each value as it is handed to the plot, in call order, because asking wild again
      // would give a different one.
      auto recorded = [&](double x) {
        ys.push_back(wild(x));
        return ys.back();
      };
      // This plot has to come first: it is what fills ys, which the next line then plots as plain
      // values.
      const std::string drawn = to_string(lineplot(xs, recorded, kw));
      EXPECT_EQ(drawn, to_string(lineplot(xs, ys, kw)));
      // Three functions: the later ones dashed.
      using Functions = std::vector<std::function<double(double)>>;
      ys.clear();
      const auto three = lineplot(xs, Functions{recorded, recorded, recorded}, kw);
      std::vector<V> each(3);
      // Splitting by k / n relies on the plot finishing one function before starting the next:
      // with n = 500, values 0 to 499 go to the first, 500 to 999 to the second and the rest to
      // the third.
      for (std::size_t k = 0; k < ys.size(); ++k) each[k / n].push_back(ys[k]);
      // The same limits, which the function plot took from all three.
      const auto limits = std::pair(three.y_axis().min, three.y_axis().max);
      // A plot started from each[0] alone would see only that series' values, hence the limits
      // passed in. The names are spelled out because the whole text is compared.
      auto plot = lineplot(xs, each[0], merge(merge(KeywordSet{{"ylim", limits}}, kw), {{"name", "f1"}}));
      lineplot(plot, xs, each[1], {{"name", "f2"}});
      lineplot(plot, xs, each[2], {{"name", "f3"}});
      EXPECT_EQ(to_string(three), to_string(plot));
    }
  }
}

// A wild function of x alone: noise, jumps, gaps, infinities and a pole.
double wild_at(double x) {
  // The fractional part r of this product looks random but depends on x alone, so any thread gets
  // the same value in any order, unlike the generator-driven function in the test above.
  const double u = std::abs(std::sin(x * 12345.678) * 43758.5453);
  const double r = u - std::floor(u);
  if (r < 0.02) return std::numeric_limits<double>::quiet_NaN();
  if (r < 0.03) return std::numeric_limits<double>::infinity();
  if (r < 0.05) return -5.0;
  // The last term grows without bound around 0.5: at x = 0.501 it adds about 10, and just below
  // 0.5 it is large and negative.
  return std::sin(9 * x) + 0.3 * r + 0.01 / (x - 0.5);
}

// The same function, which the plot may evaluate on several threads; it
// notes every point each evaluator was given.
struct ParallelWild {
  // Records nothing, so a point evaluated this way instead of through an evaluator would be
  // missing from seen and fail the comparison with xs.
  double operator()(double x) const { return wild_at(x); }
  auto evaluator() const {
    // Guards the growth of the deque and the back() call in the return expression, as several
    // threads may ask for evaluators at once. The evaluators themselves need no lock, since each
    // appends only to its own list.
    std::lock_guard lock(*mutex);
    seen->emplace_back();
    return [list = &seen->back()](std::span<const double> xs, std::span<double> ys) {
      for (std::size_t i = 0; i < xs.size(); ++i) {
        list->push_back(xs[i]);
        ys[i] = wild_at(xs[i]);
      }
    };
  }
  // Shared pointers let copies of the functor write to the same lists, so the test can read them
  // through its own f.
  std::shared_ptr<std::mutex> mutex = std::make_shared<std::mutex>();
  std::shared_ptr<std::deque<V>> seen = std::make_shared<std::deque<V>>();  // a list per evaluator, which stays put
};

// Makes sure the comparison below really pits two routes against each other: the struct qualifies
// as a parallel function, the plain function pointer does not.
static_assert(parallel_function<ParallelWild> && !parallel_function<decltype(&wild_at)>);

TEST(FunctionPlot, OnSeveralThreadsDrawsWhatOneThreadDrawsEvaluatingEachPointOnce) {
  const KeywordSet settings[] = {
      {},
      {{"xlim", std::pair(0.3, 0.7)}},
      {{"ylim", std::pair(-0.5, 0.5)}},
      {{"yscale", "log10"_sym}},
      {{"canvas", type_of<AsciiCanvas>()}, {"width", 13}, {"height", 5}},
  };
  for (std::size_t n : {1u, 3u, 20'000u, 200'000u}) {
    const V xs = n == 1 ? V{0.25} : points(n, 0, 1);
    for (std::size_t s = 0; s < std::size(settings); ++s) {
      SCOPED_TRACE(n);
      SCOPED_TRACE(s);
      // A new functor per plot, so seen holds the points of this plot only.
      ParallelWild f;
      const std::string drawn = to_string(lineplot(xs, f, settings[s]));
      EXPECT_EQ(drawn, to_string(lineplot(xs, wild_at, settings[s])));
      V evaluated;
      for (const V& list : *f.seen) evaluated.insert(evaluated.end(), list.begin(), list.end());
      // Which evaluator got which points may vary between runs, so the order is restored by
      // sorting. As xs is increasing, equality then means no point was skipped or evaluated twice.
      std::ranges::sort(evaluated);
      EXPECT_EQ(evaluated, xs);
      // More than one evaluator is demanded only of the largest input, and only where more than
      // one processor can be used.
      if (n == 200'000u && usable_processors() > 1) {
        EXPECT_GT(f.seen->size(), 1u);
      }
    }
  }
}

TEST(FunctionPlot, AnEvaluatorsErrorReachesTheCaller) {
  struct Failing {
    double operator()(double x) const { return x; }
    auto evaluator() const {
      return [](std::span<const double> xs, std::span<double> ys) {
        for (std::size_t i = 0; i < xs.size(); ++i) {
          // Of the 100,000 points, the last 10,000 lie above 0.9. The call operator never throws,
          // so the expected error can only come from an evaluator, and it must arrive with its
          // type intact.
          if (xs[i] > 0.9) throw std::domain_error("no value above 0.9");
          ys[i] = xs[i];
        }
      };
    }
  };
  EXPECT_THROW(lineplot(points(100'000, 0, 1), Failing{}), std::domain_error);
}

// Runs split between pixel columns and appended in order give the summary
// of one pass, whatever the run boundaries, the gaps and the edges.
TEST(FunctionPlot, RunsAppendedInOrderSummariseAsOnePass) {
  std::mt19937 rng(5);
  const V xs = points(30'000, -0.2, 1.2);  // beyond both edges of the canvas
  V ys;
  for (double x : xs) ys.push_back(wild_at(x));
  const AxisMap map(Axis{0, 1, Scale::linear}, 40, false);
  for (const Scale yscale : {Scale::linear, Scale::log10}) {
    // Holds the map and the scale but no values; the whole pass, the joined summary and every run
    // start as copies of it.
    const FunctionSamples blank(map, 40, yscale);
    FunctionSamples whole = blank;
    whole.add(xs.data(), ys.data(), xs.size());
    const auto want = whole.finish();
    for (int trial = 0; trial < 20; ++trial) {
      SCOPED_TRACE(trial);
      std::vector<std::size_t> cuts{0, xs.size()};
      std::uniform_int_distribution<std::size_t> at(1, xs.size() - 1);
      for (int k = 0; k < 1 + trial % 7; ++k) {
        // The cut is then moved forward until the points on either side fall in different columns,
        // so no column is shared by two runs. It may end at xs.size().
        std::size_t cut = at(rng);
        while (cut < xs.size() && blank.same_column(xs[cut - 1], xs[cut])) ++cut;
        cuts.push_back(cut);
      }
      // Cuts are drawn in any order but runs must be appended from left to right. Equal cuts give
      // an empty run: 0, 500, 500, 30000 makes runs of 500, 0 and 29,500 points.
      std::ranges::sort(cuts);
      FunctionSamples joined = blank;
      for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
        FunctionSamples run = blank;
        run.add(xs.data() + cuts[k], ys.data() + cuts[k], cuts[k + 1] - cuts[k]);
        joined.append(std::move(run));
      }
      EXPECT_EQ(joined.y_extent().min, whole.y_extent().min);
      EXPECT_EQ(joined.y_extent().max, whole.y_extent().max);
      const auto got = joined.finish();
      ASSERT_EQ(got.xs, want.xs);
      // Sizes must match before the loop indexes both. The ys are compared one at a time because
      // NaN, which marks a gap, is not equal to itself.
      ASSERT_EQ(got.ys.size(), want.ys.size());
      for (std::size_t i = 0; i < got.ys.size(); ++i)
        ASSERT_TRUE(got.ys[i] == want.ys[i] || (std::isnan(got.ys[i]) && std::isnan(want.ys[i]))) << i;
    }
  }
}

}  // namespace
}  // namespace quillgraph
