// Quartiles by linear interpolation between order statistics (type 7), and
// the whiskers and outliers of a box.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/quillgraph/Quartiles.hpp"

namespace quillgraph {
namespace {

// A quartile sits at position p * (n - 1) in sorted order: for 1, 2, 3, 4 the first is at 0.75,
// giving 1.75. Input need not be sorted. In the last row the gap between the two values exceeds
// the largest double, so interpolation must not form it directly.
TEST(Quartiles, TypeSevenAgainstATable) {
  struct Case {
    std::vector<double> values;
    double q1, median, q3;
  } cases[] = {
      {{7}, 7, 7, 7},
      {{2, 1}, 1.25, 1.5, 1.75},
      {{1, 2, 3, 4}, 1.75, 2.5, 3.25},
      {{5, 4, 3, 2, 1}, 2, 3, 4},
      {{6, 7, 15, 36, 39, 40, 41, 42, 43, 47, 49}, 25.5, 40, 42.5},
      {{-DBL_MAX, DBL_MAX}, -DBL_MAX / 2, 0, DBL_MAX / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.values.size());
    const BoxSummary s = box_summary(c.values);
    EXPECT_DOUBLE_EQ(s.q1, c.q1);
    EXPECT_DOUBLE_EQ(s.median, c.median);
    EXPECT_DOUBLE_EQ(s.q3, c.q3);
  }
}

TEST(Quartiles, WhiskersStopWithinOneAndAHalfBoxLengths) {
  // q1 = 2, q3 = 4: values below -1 or above 7 are outliers.
  const BoxSummary s = box_summary({100, 4, 2, 3, 4, -1, -1.5, 7, 2});
  EXPECT_EQ(s.q1, 2);
  EXPECT_EQ(s.q3, 4);
  EXPECT_EQ(s.low, -1);
  EXPECT_EQ(s.high, 7);
  // -1 and 7 lie exactly on the bounds and still count as inside. Outliers come out in ascending
  // order, though 100 was given first.
  EXPECT_EQ(s.outliers, (std::vector<double>{-1.5, 100}));
}

TEST(Quartiles, NonFiniteValuesAreLeftOutAndCounted) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const BoxSummary s = box_summary({nan, 1, inf, 3, -inf});
  EXPECT_EQ(s.count, 2u);
  EXPECT_EQ(s.left_out, 3u);
  EXPECT_EQ(s.median, 2);
  // With no finite value left, the summary reports zero values instead of failing.
  EXPECT_EQ(box_summary({nan}).count, 0u);
}

}  // namespace
}  // namespace quillgraph
