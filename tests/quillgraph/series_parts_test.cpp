// Large series drawn in several parts, each on a thread of its own, give the
// plot that one part gives, with color and without.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/columns/StoredColumn.hpp"
#include "platform/quillgraph/Quillgraph.hpp"

namespace quillgraph {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// A random walk of n points, with a NaN every `gap_every` points (0: none).
std::vector<double> walk(std::size_t n, std::uint64_t seed, std::size_t gap_every = 0, double start = 0) {
  // Seeds and gaps alone decide the values, so two calls with the same arguments give equal
  // vectors, which the comparisons below depend on.
  std::vector<double> ys(n);
  double y = start;
  for (std::size_t i = 0; i < n; ++i) {
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    // The unsigned seed wraps on overflow. Shifting by 33 leaves 31 bits, so the signed cast
    // cannot go negative and % 2001 - 1000 gives -1000 to 1000, a step of -1 to 1.
    y += static_cast<double>(static_cast<std::int64_t>(seed >> 33) % 2001 - 1000) / 1000.0;
    // A gap hides the value but the walk goes on beneath it. With gap_every 3 the NaNs are at 1,
    // 4, 7 and so on; with 0 the && stops before the division by zero.
    ys[i] = gap_every && i % gap_every == gap_every / 2 ? nan : y;
  }
  return ys;
}

std::vector<double> steps(std::size_t n) {
  std::vector<double> xs(n);
  for (std::size_t i = 0; i < n; ++i) xs[i] = static_cast<double>(i);
  return xs;
}

// The values as a kept column in chunks of a few sizes.
columns::StoredColumn stored(const std::vector<double>& values) {
  columns::StoredColumn column;
  // The sizes add up to 94,100 and repeat, so chunks end at 1, 4096, 74,096, 74,099, 94,100 and
  // seldom where equal parts of a series would.
  const std::size_t sizes[] = {1, 4095, 70'000, 3, 20'001};
  for (std::size_t done = 0, k = 0; done < values.size(); ++k) {
    // The last chunk is cut to what remains: 40 values become chunks of 1 and 39. An empty vector
    // never enters the loop and gives an empty column.
    const std::size_t m = std::min(sizes[k % 5], values.size() - done);
    columns::StoredColumn::Chunk chunk{std::make_unique<double[]>(m), m};
    std::copy_n(values.begin() + static_cast<std::ptrdiff_t>(done), m, chunk.values.get());
    column.append(std::move(chunk));
    // The chunk has been moved from by now, so progress is counted with m.
    done += m;
  }
  return column;
}

struct Series {
  // The vectors come in by value and are moved on, so each series owns a copy of the x values that
  // the cases share.
  Series(std::vector<double> x, std::vector<double> y, SeriesKind k = SeriesKind::line, KeywordSet options = {})
      : xs(std::move(x)), ys(std::move(y)), kind(k), kw(std::move(options)) {}
  std::vector<double> xs, ys;
  SeriesKind kind;
  KeywordSet kw;
};

std::string both_ways(const Plot<Canvas>& plot) {
  return to_string(plot) + "\n---\n" + to_string(plot, {{"color", true}});
}

// Every series added in `parts` parts to a plot of those limits and options.
template <class Input>
std::string drawn(const std::vector<Series>& series, std::pair<double, double> xlim, std::pair<double, double> ylim,
                  const KeywordSet& kw, std::size_t parts, Input input) {
  // The two-element vectors only fix the limits, before any series is added. The series are drawn
  // within them, even where they run far outside.
  Plot<Canvas> plot(std::vector<double>{xlim.first, xlim.second}, std::vector<double>{ylim.first, ylim.second},
                    nothing, type_of<BrailleCanvas>(), kw);
  for (const Series& s : series) input(plot, s, parts);
  return both_ways(plot);
}

void as_vectors(Plot<Canvas>& plot, const Series& s, std::size_t parts) {
  detail::add_series(plot, s.xs, s.ys, s.kw, s.kind, "lineplot!", parts);
}
void as_stored_columns(Plot<Canvas>& plot, const Series& s, std::size_t parts) {
  // Both columns are destroyed when this returns, while the plot is rendered later in both_ways,
  // so a finished drawing must not lean on them.
  const columns::StoredColumn xs = stored(s.xs), ys = stored(s.ys);
  detail::add_series(plot, xs, ys, s.kw, s.kind, "lineplot!", parts);
}

TEST(SeriesParts, ManyPartsDrawWhatOnePartDraws) {
  const std::size_t n = 300'000;
  const std::vector<double> x = steps(n);
  // On the log case x starts at 0, which has no logarithm, and the walk starts at 30 so that it
  // can dip below zero and break the line. In the case far beyond the limits just x from 1000 to
  // 2000 is inside, so most segments are clipped away.
  struct Case {
    const char* name;
    std::vector<Series> series;
    std::pair<double, double> xlim, ylim;
    KeywordSet kw;
  } cases[] = {
      {"one line", {{x, walk(n, 1)}}, {0, n - 1.0}, {-400, 400}, {}},
      {"lines in three colors, dashed without color, with gaps",
       {{x, walk(n, 2, 997)}, {x, walk(n, 3, 10'007)}, {x, walk(n, 4, 3)}},
       {0, n - 1.0},
       {-400, 400},
       {}},
      {"lines of their own styles", {{x, walk(n, 5), SeriesKind::line, {{"linestyle", Symbol("dashed")}}},
                                     {x, walk(n, 6), SeriesKind::line, {{"linestyle", Symbol("dash_dot")}}}},
       {0, n - 1.0},
       {-400, 400},
       {}},
      {"lines far beyond the limits", {{x, walk(n, 7)}, {x, walk(n, 8)}}, {1000, 2000}, {-5, 5}, {}},
      {"a log scale, values below zero as gaps", {{x, walk(n, 9, 0, 30)}}, {1, n - 1.0}, {0.1, 400},
       {{"yscale", Symbol("log10")}, {"xscale", Symbol("log10")}}},
      {"scatter dots in two colors", {{x, walk(n, 10), SeriesKind::scatter}, {x, walk(n, 11, 5), SeriesKind::scatter}},
       {0, n - 1.0},
       {-400, 400},
       {}},
      {"scatter markers over a line",
       {{x, walk(n, 12)}, {x, walk(n, 13), SeriesKind::scatter, {{"marker", "*"}}}},
       {0, n - 1.0},
       {-400, 400},
       {}},
      {"few points in many parts", {{steps(40), walk(40, 14, 7)}, {steps(40), walk(40, 15), SeriesKind::scatter}},
       {0, 39},
       {-10, 10},
       {{"width", 200}, {"height", 50}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One part fed from vectors is the reference for both kinds of input, so a difference can come
    // from the split or from the chunks.
    const std::string one = drawn(c.series, c.xlim, c.ylim, c.kw, 1, as_vectors);
    EXPECT_NE(one.find_first_not_of(" \n"), std::string::npos);
    // 300,000 points do not divide evenly by 7, and 40 points over 15 parts average fewer than
    // three each, so uneven and tiny parts are both covered.
    for (std::size_t parts : {2, 7, 15}) {
      SCOPED_TRACE(parts);
      EXPECT_EQ(drawn(c.series, c.xlim, c.ylim, c.kw, parts, as_vectors), one);
      EXPECT_EQ(drawn(c.series, c.xlim, c.ylim, c.kw, parts, as_stored_columns), one);
    }
  }
}

// A plot through the ordinary entry points picks its parts by size: the
// large series of a small plot is drawn in several, and the plot is the same.
TEST(SeriesParts, TheEntryPointsChoosePartsByTheSizeOfTheSeries) {
  const std::size_t n = 1'000'000;
  const std::vector<double> x = steps(n), y = walk(n, 16, 4999);
  const columns::StoredColumn ys = stored(y);
  auto plot = lineplot(x, y);
  lineplot(plot, x, walk(n, 17));
  // The positions stand in for the x vector 0, 1, 2 and so on, and ys holds y in chunks, so this
  // plot must match the one made from plain vectors.
  auto again = lineplot(detail::positions(n), ys);
  lineplot(again, x, walk(n, 17));
  EXPECT_EQ(both_ways(again), both_ways(plot));
  // The constructor takes the limits from x and y but the series itself is added by the next call,
  // here with the part count held at 1. The second walk is then drawn within the limits of the
  // first, as in the plots above.
  Plot<Canvas> one(x, y, nothing, type_of<BrailleCanvas>());
  detail::add_series(one, x, y, {}, SeriesKind::line, "lineplot!", 1);
  detail::add_series(one, x, walk(n, 17), {}, SeriesKind::line, "lineplot!", 1);
  EXPECT_EQ(both_ways(one), both_ways(plot));
}

}  // namespace
}  // namespace quillgraph
