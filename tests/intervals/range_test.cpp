/*
 * Samples intervals through range and its two options: 'length' fixes the number of points, 'step'
 * the distance between them. Results come back as SamplePoints, which compute a point from its
 * index, and the tests compare them mostly with exact equality, because the rounding of points and
 * ends is part of what is promised. Refused calls go through failure, which returns the message so
 * that its full wording can be compared. The last test checks that a call is recorded before its
 * options are examined.
 */
#include "platform/intervals/Range.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "contract/CallLog.hpp"
#include "platform/intervals/IntervalError.hpp"

namespace {

using intervals::ClosedInterval;
using intervals::IntervalError;
using intervals::range;
using intervals::SamplePoints;
using quillgraph::KeywordSet;
using quillgraph::nothing;
using quillgraph::Symbol;
using quillgraph::Value;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double max = std::numeric_limits<double>::max();

// Copies every point out, so it suits short ranges only, not the one with 2^53 points.
std::vector<double> points(const SamplePoints& p) { return {p.begin(), p.end()}; }

// The message of the IntervalError that `call` throws.
template <class F>
std::string failure(F call) {
  try {
    call();
  } catch (const IntervalError& e) {
    return e.what();
  }
  // Records the failure and goes on; the empty text returned then fails the caller's comparison as
  // well. An exception of another type is not caught here.
  ADD_FAILURE() << "expected an IntervalError";
  return {};
}

TEST(Range, LengthGivesEvenlySpacedPointsWithBothEnds) {
  struct Case {
    const char* name;
    ClosedInterval<double> x;
    // A Value, so a row can give the length as an integer or as a whole Float64 such as 3.0.
    Value length;
    std::vector<double> expected;
  } cases[] = {
      {"quarters", ClosedInterval(0.0, 1.0), 5, {0.0, 0.25, 0.5, 0.75, 1.0}},
      // Each point is its own quotient, correctly rounded: 0.3, not 0.1 + 0.1 + 0.1.
      {"tenths", ClosedInterval(0.0, 1.0), 11, {0.0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0}},
      {"two", ClosedInterval(-2.0, 3.0), 2, {-2.0, 3.0}},
      {"one is the left end", ClosedInterval(-2.0, 3.0), 1, {-2.0}},
      {"zero is none", ClosedInterval(-2.0, 3.0), 0, {}},
      {"a whole Float64", ClosedInterval(0.0, 4.0), 3.0, {0.0, 2.0, 4.0}},
      {"negative zero", ClosedInterval(0.0, 4.0), -0.0, {}},
      {"a single point", ClosedInterval(2.0, 2.0), 3, {2.0, 2.0, 2.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SamplePoints p = range(c.x, {{"length", c.length}});
    EXPECT_EQ(p.size(), c.expected.size());
    EXPECT_EQ(points(p), c.expected);
  }
}

TEST(Range, TheLastPointOfALengthIsExactlyTheRightEnd) {
  for (double right : {2 * std::numbers::pi, 0.7, 1e-300, 123456.789}) {
    for (std::int64_t n : {2, 3, 7, 1000, 100003}) {
      SCOPED_TRACE(std::to_string(right) + " with " + std::to_string(n) + " points");
      // Starting at a tenth of the right end makes the width itself a rounded number, which is
      // where a computed last point could miss the end by a unit.
      const SamplePoints p = range(ClosedInterval(0.1 * right, right), {{"length", n}});
      ASSERT_EQ(p.size(), static_cast<std::size_t>(n));
      EXPECT_EQ(p[p.size() - 1], right);
      EXPECT_EQ(p[0], 0.1 * right);
      // Together with the maximum below, this shows that no rounded inner point passes the right
      // end or falls behind its neighbour.
      EXPECT_TRUE(std::ranges::is_sorted(p));
      EXPECT_LE(*std::ranges::max_element(p), right);
    }
  }
}

TEST(Range, AnIntegerIntervalGivesFloatingPoints) {
  EXPECT_EQ(points(range(ClosedInterval(0, 3), {{"length", 4}})), (std::vector<double>{0.0, 1.0, 2.0, 3.0}));
  EXPECT_EQ(points(range(ClosedInterval(0, 1), {{"length", 3}})), (std::vector<double>{0.0, 0.5, 1.0}));
  // The points are doubles even for whole ends, so a step of 0.5 lands between them at 1.5.
  EXPECT_EQ(points(range(ClosedInterval(1, 2), {{"step", 0.5}})), (std::vector<double>{1.0, 1.5, 2.0}));
}

TEST(Range, StepGoesFromTheLeftEndAndMeetsTheRightEndWhenItFits) {
  struct Case {
    const char* name;
    ClosedInterval<double> x;
    Value step;
    std::vector<double> expected;
  } cases[] = {
      // Point i is left + i * step: 3 * 0.1 is not the double nearest 0.3, and is kept.
      {"tenths", ClosedInterval(0.0, 1.0), 0.1, {0.0, 0.1, 0.2, 3 * 0.1, 0.4, 0.5, 6 * 0.1, 7 * 0.1, 0.8, 0.9, 1.0}},
      // 0.3 / 0.1 is 2.9999999999999996: close enough to three steps.
      {"three tenths", ClosedInterval(0.0, 0.3), 0.1, {0.0, 0.1, 0.2, 0.3}},
      {"stops short", ClosedInterval(0.0, 1.0), 0.4, {0.0, 0.4, 0.8}},
      {"an Int64 step", ClosedInterval(-4.0, 4.0), 2, {-4.0, -2.0, 0.0, 2.0, 4.0}},
      {"wider than the interval", ClosedInterval(0.0, 1.0), 2, {0.0}},
      {"a single point", ClosedInterval(5.0, 5.0), 0.5, {5.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // In the row with 0.3 the last point is the right end itself, while index 3 of the tenths row
    // keeps 3 * 0.1, which is 0.30000000000000004. In the row with 0.4, 1.0 / 0.4 is 2.5, so two
    // whole steps fit and the range ends at 0.8.
    EXPECT_EQ(points(range(c.x, {{"step", c.step}})), c.expected);
  }
}

TEST(Range, StepEndsOnTheRightEndOnlyWithinFourUnitsInTheLastPlace) {
  const double ulp10 = std::nextafter(10.0, inf) - 10.0;
  // A width 0.1 * (10 + k ulps): within four, eleven points ending on the right end; beyond, ten.
  for (int k : {-4, -1, 0, 3, 4}) {
    SCOPED_TRACE(k);
    // Halving is exact in binary, so dividing the width by the step 0.5 gives back 10 + k units
    // exactly and the rounding adds no error of its own to k.
    const double right = (10.0 + k * ulp10) * 0.5;
    const SamplePoints p = range(ClosedInterval(0.0, right), {{"step", 0.5}});
    ASSERT_EQ(p.size(), 11u);
    EXPECT_EQ(p[10], right);
  }
  for (int k : {-6, 6}) {
    SCOPED_TRACE(k);
    const double right = (10.0 + k * ulp10) * 0.5;
    const SamplePoints p = range(ClosedInterval(0.0, right), {{"step", 0.5}});
    // Six units below ten, the tenth step does not fit and the points end at 4.5. Six units above,
    // it fits, but the last point stays at 5.0 and is not moved onto the right end.
    EXPECT_EQ(p.size(), k < 0 ? 10u : 11u);
    EXPECT_LE(p[p.size() - 1], right);
    EXPECT_NE(p[p.size() - 1], right);
  }
}

TEST(Range, NothingCountsAsNotGiven) {
  const ClosedInterval x(0.0, 1.0);
  EXPECT_EQ(points(range(x, {{"length", 3}, {"step", nothing}})), (std::vector<double>{0.0, 0.5, 1.0}));
  EXPECT_EQ(points(range(x, {{"length", nothing}, {"step", 0.5}})), (std::vector<double>{0.0, 0.5, 1.0}));
}

TEST(Range, NeedsExactlyOneOfLengthAndStep) {
  const ClosedInterval x(0.0, 1.0);
  const std::string neither = "range: give 'length' (how many points) or 'step' (how far apart) to sample 0.0 .. 1.0";
  EXPECT_EQ(failure([&] { range(x); }), neither);
  // An empty option set and no option set at all fail alike here; only the call log tells them
  // apart.
  EXPECT_EQ(failure([&] { range(x, {}); }), neither);
  EXPECT_EQ(failure([&] { range(x, {{"length", nothing}, {"step", nothing}}); }), neither);
  EXPECT_EQ(failure([&] { range(x, {{"length", 10}, {"step", 0.5}}); }),
            "range: give either 'length' or 'step', not both; got length = 10 (Int64) and step = 0.5 (Float64)");
}

TEST(Range, RefusesAnUnknownOptionByName) {
  // A valid length does not save the call: the unknown name is reported and not passed over.
  EXPECT_EQ(failure([] { range(ClosedInterval(0.0, 1.0), {{"length", 3}, {"lenght", 4}}); }),
            "range: unknown option 'lenght' = 4 (Int64); the options are 'length' and 'step'");
  // Both the option's name and its value are escaped byte by byte; U+202E takes three bytes in
  // UTF-8 and so shows as \xe2\x80\xae.
  EXPECT_EQ(failure([] { range(ClosedInterval(0.0, 1.0), {{"length", 3}, {"\x1b[2J\u202E", "\x9b"}}); }),
            "range: unknown option '\\x1b[2J\\xe2\\x80\\xae' = \"\\x9b\" (Text); the options are 'length' and 'step'");
}

// Nothing is converted to fit: true is not taken as 1 and 2.5 is not rounded. -1.0 is refused,
// while -0.0 equals 0 and gives no points in the length test above.
TEST(Range, RefusesALengthThatIsNoWholeNumberOfPoints) {
  struct Case {
    Value length;
    std::string shown;
  } cases[] = {
      {"ten", "\"ten\" (Text)"}, {2.5, "2.5 (Float64)"},     {-1, "-1 (Int64)"},
      {-1.0, "-1.0 (Float64)"},  {nan, "nan (Float64)"},     {inf, "inf (Float64)"},
      {true, "true (Bool)"},     {Symbol{"n"}, ":n (Symbol)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(failure([&] { range(ClosedInterval(0.0, 1.0), {{"length", c.length}}); }),
              "range: the option 'length' must be a whole number of points, 0 or more; got " + c.shown);
  }
}

// NaN has to be refused by name, so to speak: it is neither above 0 nor at or below it. Text is
// not parsed, even when it spells a number.
TEST(Range, RefusesAStepThatIsNoFinitePositiveReal) {
  struct Case {
    Value step;
    std::string shown;
  } cases[] = {
      {0, "0 (Int64)"},         {0.0, "0.0 (Float64)"},       {-0.5, "-0.5 (Float64)"}, {nan, "nan (Float64)"},
      {inf, "inf (Float64)"},   {"0.1", "\"0.1\" (Text)"},    {false, "false (Bool)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(failure([&] { range(ClosedInterval(0.0, 1.0), {{"step", c.step}}); }),
              "range: the option 'step' must be a finite real number above 0; got " + c.shown);
  }
}

TEST(Range, RefusesMorePointsThanCanBeCounted) {
  // 2^54 is 18014398509481984, twice the limit of 2^53. Up to that limit a double holds every
  // whole number exactly, so each index can still be told from the next.
  EXPECT_EQ(failure([] { range(ClosedInterval(0.0, 1.0), {{"length", std::int64_t{1} << 54}}); }),
            "range: the option 'length' = 18014398509481984 (Int64) asks for more than the 9007199254740992 "
            "points that can be sampled");
  EXPECT_EQ(failure([] { range(ClosedInterval(0.0, 1.0), {{"step", 1e-300}}); }),
            "range: the option 'step' = 1e-300 (Float64) gives more than the 9007199254740992 points that can "
            "be sampled over 0.0 .. 1.0");
}

TEST(Range, PointsAreComputedOnDemand) {
  // 2^53 points need no memory; each is computed from its index.
  const SamplePoints p = range(ClosedInterval(0.0, 1.0), {{"length", std::int64_t{1} << 53}});
  EXPECT_EQ(p.size(), std::size_t{1} << 53);
  EXPECT_EQ(p[p.size() - 1], 1.0);
  EXPECT_EQ(p[0], 0.0);
  // The index is 2^52 out of 2^53 - 1 gaps, a hair above one half, so this check allows a few
  // units of rounding where the two ends are exact.
  EXPECT_DOUBLE_EQ(p[p.size() / 2], 0.5);
}

TEST(Range, RefusesToSampleAnUnboundedInterval) {
  EXPECT_EQ(failure([] { range(ClosedInterval<double>(0.0, inf), {{"length", 3}}); }),
            "range: cannot sample 0.0 .. inf, whose ends are not both finite");
  // Equal infinite ends make a valid interval, but their difference is NaN; the ends themselves
  // have to be checked, not only the width.
  EXPECT_EQ(failure([] { range(ClosedInterval<double>(-inf, -inf), {{"step", 1}}); }),
            "range: cannot sample -inf .. -inf, whose ends are not both finite");
}

TEST(Range, AnIntervalWiderThanTheLargestDoubleStillGivesALength) {
  // The width, twice the largest double, overflows to infinity, so the points cannot come from
  // left + i * width / 4. A step has to be divided into that width, which is why the same interval
  // is refused below.
  const SamplePoints p = range(ClosedInterval(-max, max), {{"length", 5}});
  ASSERT_EQ(p.size(), 5u);
  EXPECT_EQ(p[0], -max);
  EXPECT_DOUBLE_EQ(p[1], -max / 2);
  EXPECT_EQ(p[2], 0.0);
  EXPECT_DOUBLE_EQ(p[3], max / 2);
  EXPECT_EQ(p[4], max);
  EXPECT_EQ(failure([] { range(ClosedInterval(-max, max), {{"step", 1e308}}); }),
            "range: -1.7976931348623157e+308 .. 1.7976931348623157e+308 is too wide to step through");
}

TEST(Range, RecordsItselfFirstWithOrWithoutOptions) {
  quillgraph::CallLog log;
  quillgraph::ScopedCallLog scope(log);
  const ClosedInterval x(0.0, 2.5);
  // The first two calls throw and still count among the three recorded, so recording must stay
  // ahead of the option checks.
  EXPECT_THROW(range(x), IntervalError);
  EXPECT_THROW(range(x, {}), IntervalError);
  range(x, {{"length", 3}, {"step", nothing}});
  const auto calls = log.calls("range");
  ASSERT_EQ(calls.size(), 3u);
  for (const auto& call : calls) {
    // The interval is the only argument; options are kept in a field of their own.
    ASSERT_EQ(call.args.size(), 1u);
    EXPECT_EQ(call.args[0].kind, "ClosedInterval{Float64}");
    EXPECT_EQ(call.args[0].text, "0.0 .. 2.5");
  }
  // No options given and an empty set given are recorded as different calls.
  EXPECT_FALSE(calls[0].options.has_value());
  ASSERT_TRUE(calls[1].options.has_value());
  EXPECT_TRUE(calls[1].options->is_empty());
  // An option set to nothing stays in the record, although range treats it as not given.
  EXPECT_EQ(calls[2].options, (KeywordSet{{"length", 3}, {"step", nothing}}));
}

}  // namespace
