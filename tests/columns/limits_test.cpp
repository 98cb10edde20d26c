/*
 * Checks that Limits, which is fed whole rows and yields a Span for each slot, finds the same
 * limits as Span::add does one value at a time. Rows go in one by one through the call operator,
 * and spans() is taken at the end from the moved object, which is not used again. Two further
 * tests state the expected limits outright, so they do not lean on Span::add.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/columns/Limits.hpp"

namespace {

using columns::Limits;
using columns::Span;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The limits of two columns given row by row in batches, against the same
// values added one at a time.
void expect_limits_of(const std::vector<double>& a, const std::vector<double>& b) {
  // The loop runs over the length of `a` and indexes both, so `b` must be at least as long.
  Limits limits(2);
  Span one_a, one_b;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const double row[2] = {a[i], b[i]};
    limits(row);
    one_a.add(a[i]);
    one_b.add(b[i]);
  }
  const std::vector<Span> got = std::move(limits).spans();
  ASSERT_EQ(got.size(), 2u);
  // With no rows, or only NaN, this compares spans that took in no value, so the starting values
  // of both ways must agree too. EXPECT_EQ sees 0.0 and -0.0 as equal, so the sign of a zero limit
  // is not checked.
  for (const auto& [span, one] : {std::pair{got[0], one_a}, std::pair{got[1], one_b}}) {
    EXPECT_EQ(span.min, one.min);
    EXPECT_EQ(span.max, one.max);
    EXPECT_EQ(span.min_positive, one.min_positive);
    EXPECT_EQ(span.max_positive, one.max_positive);
  }
}

// n values: a ramp from `from` by `step`, with `odd` put at the places given.
std::vector<double> ramp(std::size_t n, double from, double step, std::vector<std::size_t> at = {}, double odd = 0) {
  // The places in `at` are written over after the ramp is filled, and each must be below n.
  std::vector<double> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = from + step * static_cast<double>(i);
  for (std::size_t i : at) v[i] = odd;
  return v;
}

TEST(Limits, BatchesGiveTheLimitsOfOneValueAtATime) {
  struct Case {
    std::string name;
    std::vector<double> a, b;
  };
  // Lengths 255, 256 and 257 try a batch not quite full, just full and just begun again. The odd
  // values sit at places such as 0, 257 and 999 to fall in different batches, the last, partly
  // filled one included.
  const Case cases[] = {
      {"none", {}, {}},
      {"one", {3}, {-2}},
      {"a batch less one", ramp(255, 1, 1), ramp(255, -1, -1)},
      {"one batch", ramp(256, 1, 1), ramp(256, -1, -1)},
      {"one batch and one", ramp(257, 1, 1), ramp(257, -1, -1)},
      {"signs mixed in a batch", ramp(1000, -500, 1), ramp(1000, 499.5, -1)},
      {"zeros and negative zeros", ramp(600, 0, 0, {1, 300}, -0.0), ramp(600, 0, -1)},
      {"NaN inside full batches", ramp(1000, 5, 1, {0, 257, 999}, nan), ramp(1000, -5, -1, {600}, nan)},
      {"infinities inside full batches", ramp(1000, 5, 1, {3, 511}, inf), ramp(1000, -5, -1, {700}, -inf)},
      {"only NaN", ramp(700, nan, 0), ramp(700, 1, 0, {}, 0)},
      {"the largest and the smallest", ramp(520, 1, 0, {7, 300}, DBL_MAX), ramp(520, -1, 0, {9, 400}, -DBL_MAX)},
      {"denormals", ramp(520, 4.9e-324, 0, {100}, 1e-310), ramp(520, -4.9e-324, 0, {200}, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expect_limits_of(c.a, c.b);
  }
}

TEST(Limits, WideRowsToo) {
  constexpr std::size_t slots = 100;
  Limits limits(slots);
  std::vector<double> row(slots);
  for (int i = 0; i < 300; ++i) {
    // The factor runs from -150 to 149, so slot 99 spans -14850 to 14751 and its smallest positive
    // value is 99 * 1. Slot 0 is zero throughout.
    for (std::size_t c = 0; c < slots; ++c) row[c] = static_cast<double>(c) * (i - 150);
    limits(row.data());
  }
  const std::vector<Span> s = std::move(limits).spans();
  ASSERT_EQ(s.size(), slots);
  EXPECT_EQ(s[0].min, 0);
  // A minimum above the maximum is how a span says that it holds no such value.
  EXPECT_TRUE(s[0].min_positive > s[0].max_positive);  // no positive value
  EXPECT_EQ(s[99].min, -99 * 150);
  EXPECT_EQ(s[99].max, 99 * 149);
  EXPECT_EQ(s[99].min_positive, 99);
}

TEST(Limits, KnownLimitsOfMixedBatches) {
  Limits limits(1);
  for (int i = 0; i < 1000; ++i) {
    // The one NaN and the one infinity must leave no trace: the maximum stays 3. Among -3 to 3 in
    // steps of 1, the smallest positive value is 1.
    const double v = i == 10 ? nan : i == 20 ? inf : (i % 7) - 3.0;  // -3 .. 3
    limits(&v);
  }
  const Span s = std::move(limits).spans().at(0);
  EXPECT_EQ(s.min, -3);
  EXPECT_EQ(s.max, 3);
  EXPECT_EQ(s.min_positive, 1);
  EXPECT_EQ(s.max_positive, 3);
}

}  // namespace
