// Bin edges and counts: which bin a value falls in, the edges themselves
// included, closed on either side; and the rules that choose the edges.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/quillgraph/Bins.hpp"

namespace quillgraph {
namespace {

// Tests binning from both ends: BinCounter, which sorts values into given edges, and the functions
// that compute edges and label the bins. The edges are taken as exact doubles, so many inputs lie
// on an edge or one representable step beside it, where a rounding error would move a value to the
// wrong bin. Several expectations therefore compare without a tolerance. counts_of covers the
// plain cases with a fresh counter per call, while values that have no bin are checked on a
// counter directly.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

std::vector<std::uint64_t> counts_of(const std::vector<double>& edges, Closed closed, const std::vector<double>& v) {
  BinCounter bins(edges, closed);
  bins.add(v.data(), v.size());
  return bins.counts();
}

// Closed::left puts a value on an inner edge into the bin that starts there, Closed::right into
// the bin that ends there. The outermost edge on the open side is included as well, so no extreme
// value is lost: with edges 0, 1, 2, 3 closed on the left, 3 joins 2 in the last bin, giving 2, 1,
// 2.
TEST(Bins, ValuesOnTheEdgesFallOnTheClosedSide) {
  struct Case {
    const char* name;
    std::vector<double> edges;
    Closed closed;
    std::vector<double> values;
    std::vector<std::uint64_t> counts;
  } cases[] = {
      // Equal widths (found by a product) and unequal ones (by a search).
      {"even, left", {0, 1, 2, 3}, Closed::left, {0, 0.5, 1, 2, 3}, {2, 1, 2}},
      {"even, right", {0, 1, 2, 3}, Closed::right, {0, 0.5, 1, 2, 3}, {3, 1, 1}},
      {"uneven, left", {0, 1, 5, 10}, Closed::left, {0, 1, 5, 10, 4.999}, {1, 2, 2}},
      {"uneven, right", {0, 1, 5, 10}, Closed::right, {0, 1, 5, 10, 1.001}, {2, 2, 1}},
      {"one bin holds both outer edges", {-2, 2}, Closed::left, {-2, 2, 0}, {3}},
      {"the neighbours of an edge", {0, 1, 2}, Closed::left,
       {std::nextafter(1.0, 0.0), 1.0, std::nextafter(1.0, 2.0)}, {1, 2}},
      {"the neighbours of an edge, right", {0, 1, 2}, Closed::right,
       {std::nextafter(1.0, 0.0), 1.0, std::nextafter(1.0, 2.0)}, {2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(counts_of(c.edges, c.closed, c.values), c.counts);
  }
}

TEST(Bins, EachComputedEdgeStartsItsOwnBin) {
  // Edges such as 0.1 * 3 are not what a product of the value finds: the
  // edges themselves decide.
  const std::vector<double> edges = even_edges(0, 1, 10);
  // Stops before the last edge, which starts no bin.
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    SCOPED_TRACE(i);
    std::vector<std::uint64_t> left(10, 0), right(10, 0);
    left[i] = 1;
    // Closed on the right, edge i belongs to the bin before it, so edge 3 counts in bin 2. Edge 0
    // has no bin before it and stays in bin 0.
    right[i == 0 ? 0 : i - 1] = 1;
    EXPECT_EQ(counts_of(edges, Closed::left, {edges[i]}), left);
    EXPECT_EQ(counts_of(edges, Closed::right, {edges[i]}), right);
  }
}

TEST(Bins, LeavesOutWhatHasNoBin) {
  BinCounter bins({0, 1, 2}, Closed::left);
  // Infinities count as not finite rather than outside, so the six values split into three not
  // finite, two outside and the 1, which falls in the second bin.
  const std::vector<double> v{nan, inf, -inf, -0.5, 2.5, 1};
  bins.add(v.data(), v.size());
  EXPECT_EQ(bins.counts(), (std::vector<std::uint64_t>{0, 1}));
  EXPECT_EQ(bins.not_finite(), 3u);
  EXPECT_EQ(bins.outside(), 2u);
}

TEST(Bins, EvenEdgesSpanTheLimitsExactlyWithoutOverflow) {
  struct Case {
    double lo, hi;
    std::size_t n;
  } cases[] = {{0, 1, 10}, {-3.5, 7.25, 20}, {-DBL_MAX, DBL_MAX, 4}, {1, std::nextafter(1.0, 2.0), 5}};
  // The full double range is there because hi - lo overflows to infinity. In the last case no
  // double lies between lo and hi, so five bins cannot exist; that is why the number of edges is
  // only bounded by n + 1 while the edges must still rise strictly.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hi);
    const std::vector<double> e = even_edges(c.lo, c.hi, c.n);
    ASSERT_GE(e.size(), 2u);
    EXPECT_LE(e.size(), c.n + 1);
    EXPECT_EQ(e.front(), c.lo);
    EXPECT_EQ(e.back(), c.hi);
    for (std::size_t i = 1; i < e.size(); ++i) {
      EXPECT_TRUE(std::isfinite(e[i]));
      EXPECT_LT(e[i - 1], e[i]);
    }
  }
  EXPECT_EQ(even_edges(-DBL_MAX, DBL_MAX, 2), (std::vector<double>{-DBL_MAX, 0, DBL_MAX}));
}

// The bin counts quoted below agree with log2 of n rounded up, plus 1: 1000 gives 10 + 1 = 11 and
// 5 gives 3 + 1 = 4. Rounding the width up can leave fewer bins, as in the first case, which ends
// with seven.
TEST(Bins, SturgesRuleWithRoundWidths) {
  struct Case {
    double lo, hi;
    std::size_t n;
    std::vector<double> edges;
  } cases[] = {
      // 11 bins for 1000 values: 6.1 / 11 = 0.55, rounded up to 1.
      {-2.9, 3.2, 1000, {-3, -2, -1, 0, 1, 2, 3, 4}},
      // 5 bins for 10 values: 10 / 5 = 2.
      {0, 10, 10, {0, 2, 4, 6, 8, 10}},
      // 4 bins for 5 values: 0.3 / 4 = 0.075, rounded up to 0.1.
      {0.1, 0.4, 5, {0.1, 0.2, 0.3, 0.4}},
      // A constant: one bin around it.
      {5, 5, 3, {4.5, 5.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hi);
    const std::vector<double> e = sturges_edges(c.lo, c.hi, c.n);
    ASSERT_EQ(e.size(), c.edges.size());
    for (std::size_t i = 0; i < e.size(); ++i) EXPECT_NEAR(e[i], c.edges[i], 1e-12);
    // The edges may be off by rounding, but the outer ones must enclose the limits exactly, or the
    // smallest or largest value would have no bin.
    EXPECT_LE(e.front(), c.lo);
    EXPECT_GE(e.back(), c.hi);
  }
}

// Numbers are padded to a common width, hence the two spaces before 5 where the other bin has 10.
// The brackets follow the counting rule: the last bin, or the first when closed on the right, is
// closed at both ends.
TEST(Bins, LabelsTellNeighbouringEdgesApart) {
  EXPECT_EQ(bin_labels({0, 5, 10}, Closed::left, false), (std::vector<std::string>{"[0,  5)", "[5, 10]"}));
  EXPECT_EQ(bin_labels({0, 5, 10}, Closed::right, false), (std::vector<std::string>{"[0,  5]", "(5, 10]"}));
  EXPECT_EQ(bin_labels({1000.5, 1001.5}, Closed::left, false), (std::vector<std::string>{"[1000.5, 1001.5]"}));
}

}  // namespace
}  // namespace quillgraph
