#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <random>
#include <vector>

#include "platform/quillgraph/PlotFrame.hpp"

namespace {

using quillgraph::Extent;
using quillgraph::Scale;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Limits of numbers side by side in memory, two at a time, against the same
// numbers in a deque, read one at a time: bit for bit, the sign of a zero
// limit included, at every length around the width of the vector loop.
TEST(Extent, NumbersInMemoryGiveTheLimitsOfTheOneByOneLoop) {
  const double special[] = {0.0, -0.0, inf, -inf, nan, DBL_MAX, -DBL_MAX, DBL_TRUE_MIN, -DBL_TRUE_MIN, 1e-310, 1.5, -2.5};
  std::mt19937_64 random(7);
  for (std::size_t n = 0; n < 40; ++n)
    for (int round = 0; round < 50; ++round) {
      // Some rounds make zeros of both signs the limits.
      const int kind = round % 3;
      std::vector<double> values(n);
      for (double& v : values) {
        const double zero = random() % 2 ? 0.0 : -0.0;
        v = kind == 0 ? (random() % 2 ? zero : static_cast<double>(random() % 5) + 1)
            : kind == 1 ? (random() % 2 ? zero : -static_cast<double>(random() % 5) - 1)
            : random() % 2 ? special[random() % std::size(special)]
                           : std::ldexp(static_cast<double>(random() % 2001) - 1000.0, static_cast<int>(random() % 40) - 20);
      }
      const std::deque<double> one_by_one(values.begin(), values.end());
      const Extent fast = quillgraph::extent_of(values, Scale::linear);
      const Extent loop = quillgraph::extent_of(one_by_one, Scale::linear);
      ASSERT_EQ(std::bit_cast<std::uint64_t>(fast.min), std::bit_cast<std::uint64_t>(loop.min)) << n << " values";
      ASSERT_EQ(std::bit_cast<std::uint64_t>(fast.max), std::bit_cast<std::uint64_t>(loop.max)) << n << " values";
    }
}

TEST(Extent, OnlyFiniteNumbersCount) {
  const std::vector<double> none = {nan, inf, -inf, nan, inf};
  EXPECT_TRUE(quillgraph::extent_of(none, Scale::linear).empty());
  const std::vector<double> some = {nan, inf, 3.0, -inf, -DBL_MAX, nan, 7.0, DBL_MAX, inf};
  const Extent e = quillgraph::extent_of(some, Scale::linear);
  EXPECT_EQ(e.min, -DBL_MAX);
  EXPECT_EQ(e.max, DBL_MAX);
}

}  // namespace
