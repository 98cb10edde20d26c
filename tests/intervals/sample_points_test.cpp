/*
 * Checks the sequence that intervals::range returns: its iterators, bounds checking, equality and
 * kind name. five_points() supplies the shared input, five evenly spaced values from 0 to 1. Their
 * spacing of 0.25 is exact in binary, so the tests compare doubles with plain equality instead of
 * a tolerance.
 */
#include "platform/intervals/SamplePoints.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <ranges>
#include <stdexcept>
#include <vector>

#include "platform/intervals/Range.hpp"

namespace {

using intervals::ClosedInterval;
using intervals::SamplePoints;

SamplePoints five_points() { return intervals::range(ClosedInterval(0.0, 1.0), {{"length", 5}}); }

TEST(SamplePoints, NoPointsByDefault) {
  SamplePoints none;
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(none.size(), 0u);
  EXPECT_EQ(none.begin(), none.end());
  EXPECT_THROW(none.at(0), std::out_of_range);
}

TEST(SamplePoints, IteratorsWalkThePointsBothWaysAndJump) {
  const SamplePoints p = five_points();
  const std::vector<double> expected{0.0, 0.25, 0.5, 0.75, 1.0};
  // Building a vector from the iterator pair fixes both the values and the order, with both ends
  // of the interval included.
  EXPECT_EQ(std::vector<double>(p.begin(), p.end()), expected);
  std::vector<double> backwards;
  for (double x : p | std::views::reverse) backwards.push_back(x);
  EXPECT_EQ(backwards, (std::vector<double>{1.0, 0.75, 0.5, 0.25, 0.0}));

  auto it = p.begin();
  EXPECT_EQ(p.end() - it, 5);
  // Distances are signed, so measuring from the end back to the start gives -5 and not a huge
  // unsigned number.
  EXPECT_EQ(it - p.end(), -5);
  EXPECT_EQ(*(it + 3), 0.75);
  EXPECT_EQ(*(3 + it), 0.75);
  EXPECT_EQ(it[4], 1.0);
  // The iterator now stands on index 4, the value 1.0, so it[-2] below reads index 2, which is
  // 0.5.
  it += 4;
  EXPECT_EQ(it[-2], 0.5);
  EXPECT_EQ(*(it - 1), 0.75);
  // The postfix form yields the value at the old position, 1.0, and leaves the iterator on index
  // 3.
  EXPECT_EQ(*it--, 1.0);
  EXPECT_EQ(*it, 0.75);
  EXPECT_LT(p.begin(), it);
  EXPECT_GT(p.end(), it);
  // The first point not below 0.6 is 0.75, at index 3.
  EXPECT_EQ(std::ranges::lower_bound(p, 0.6) - p.begin(), 3);
}

TEST(SamplePoints, AtChecksTheIndex) {
  const SamplePoints p = five_points();
  EXPECT_EQ(p.at(4), 1.0);
  try {
    p.at(5);
    FAIL() << "expected std::out_of_range";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "no sample point 5 among 5");
  }
}

TEST(SamplePoints, EqualWhenThePointsAre) {
  // Built two ways, the same points.
  EXPECT_EQ(five_points(), intervals::range(ClosedInterval(0.0, 1.0), {{"step", 0.25}}));
  EXPECT_NE(five_points(), intervals::range(ClosedInterval(0.0, 1.0), {{"length", 4}}));
  EXPECT_NE(five_points(), intervals::range(ClosedInterval(0.0, 2.0), {{"length", 5}}));
  EXPECT_EQ(SamplePoints{}, intervals::range(ClosedInterval(0.0, 1.0), {{"length", 0}}));
}

TEST(SamplePoints, HasAReadableKindName) {
  EXPECT_EQ(quillgraph::kind_name_of<SamplePoints>(), "SamplePoints");
}

}  // namespace
