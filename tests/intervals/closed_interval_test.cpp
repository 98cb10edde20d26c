/*
 * Checks intervals that hold both of their ends: which element kinds are allowed, which ends are
 * refused and with what message, and how an interval compares, prints and is named. The element
 * kinds and the ban on braced pairs are checked while compiling, by two concepts and
 * static_asserts, so a break there stops the build before a test runs. The rest runs as ordinary
 * tests, with text_of giving the printed form.
 */
#include "platform/intervals/ClosedInterval.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <sstream>
#include <string>
#include <utility>

namespace {

using intervals::ClosedInterval;
using intervals::IntervalError;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

template <class T>
std::string text_of(const ClosedInterval<T>& x) {
  std::ostringstream os;
  os << x;
  return os.str();
}

}  // namespace

// After every include: which element kinds make an interval, and that a braced
// pair never turns into one by itself.
template <class T>
concept interval_of = requires { typename ClosedInterval<T>; };
template <class I>
concept from_braced_pair = requires(void (*take)(I)) { take({0.0, 1.0}); };

static_assert(interval_of<double> && interval_of<float> && interval_of<int> && interval_of<std::uint8_t>);
// The concept turns false only if the template's own constraints refuse the kind; an error inside
// the class body would break the build instead.
static_assert(!interval_of<bool> && !interval_of<char> && !interval_of<std::string> && !interval_of<const double>);
// The counterpart that must hold: it shows the concept can be true, so the refusal on the next
// line means something.
static_assert(from_braced_pair<std::pair<double, double>>);
static_assert(!from_braced_pair<ClosedInterval<double>>);

namespace {

TEST(ClosedInterval, RefusesEndsOutOfOrderOrNotANumber) {
  struct Case {
    double left, right;
    // NaN has its own message because comparisons with it are false, so an order check alone
    // cannot describe what is wrong.
    std::string message;
  } cases[] = {
      {2.0, 1.0, "a closed interval needs its left end at or below its right end, got 2.0 .. 1.0"},
      {inf, -inf, "a closed interval needs its left end at or below its right end, got inf .. -inf"},
      {nan, 1.0, "a closed interval needs two numbers as ends, got nan .. 1.0"},
      {0.0, nan, "a closed interval needs two numbers as ends, got 0.0 .. nan"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.left) + " .. " + std::to_string(c.right));
    try {
      ClosedInterval<double> x(c.left, c.right);
      ADD_FAILURE() << "accepted " << x;
    } catch (const IntervalError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
  EXPECT_THROW(ClosedInterval(3, 2), IntervalError);
}

TEST(ClosedInterval, KeepsItsEndsIncludingEqualAndInfiniteOnes) {
  ClosedInterval x(-1.5, 2.0);
  EXPECT_EQ(x.left(), -1.5);
  EXPECT_EQ(x.right(), 2.0);
  // Equal ends are in order, since the rule is left at or below right; the interval is then one
  // point.
  ClosedInterval point(4, 4);
  EXPECT_EQ(point.left(), 4);
  EXPECT_EQ(point.right(), 4);
  ClosedInterval<double> line(-inf, inf);
  EXPECT_EQ(line.right(), inf);
}

TEST(ClosedInterval, EqualWhenBothEndsAre) {
  EXPECT_EQ(ClosedInterval(0.0, 1.0), ClosedInterval(0.0, 1.0));
  EXPECT_NE(ClosedInterval(0.0, 1.0), ClosedInterval(0.0, 2.0));
  EXPECT_NE(ClosedInterval(0.0, 1.0), ClosedInterval(-1.0, 1.0));
}

TEST(ClosedInterval, PrintsEndsThatReadBackExactly) {
  // The text is the shortest that reads back to the same value, and whole values keep their .0.
  // The float 0.1f therefore prints as 0.1, although widened to double it would need
  // 0.10000000149011612.
  EXPECT_EQ(text_of(ClosedInterval(0.0, 2 * std::numbers::pi)), "0.0 .. 6.283185307179586");
  EXPECT_EQ(text_of(ClosedInterval(-1.5, 1e300)), "-1.5 .. 1e+300");
  EXPECT_EQ(text_of(ClosedInterval(0.1f, 1.0f)), "0.1 .. 1.0");
  EXPECT_EQ(text_of(ClosedInterval(-3, 10)), "-3 .. 10");
  EXPECT_EQ(text_of(ClosedInterval<double>(-inf, inf)), "-inf .. inf");
}

// The same kind has the same name here, in the call log and in messages.
TEST(ClosedInterval, KindNamesAreTheSharedOnes) {
  EXPECT_EQ(quillgraph::kind_name_of<ClosedInterval<int>>(), "ClosedInterval{" + quillgraph::kind_name_of<int>() + "}");
  EXPECT_EQ(quillgraph::kind_name_of<int>(), "Int32");
  EXPECT_EQ(quillgraph::kind_name_of<long double>(), "LongDouble");
  // An int and a double as ends give a Float64 interval, so the left end 0 prints as 0.0 below.
  EXPECT_EQ(quillgraph::Value(ClosedInterval(0, 6.3)).kind(), "ClosedInterval{Float64}");
  EXPECT_EQ(quillgraph::Value(ClosedInterval(0, 6.3)).repr(), "0.0 .. 6.3");
}

TEST(ClosedInterval, HasAReadableKindName) {
  EXPECT_EQ(quillgraph::kind_name_of<ClosedInterval<double>>(), "ClosedInterval{Float64}");
  EXPECT_EQ(quillgraph::kind_name_of<ClosedInterval<float>>(), "ClosedInterval{Float32}");
  EXPECT_EQ(quillgraph::kind_name_of<ClosedInterval<std::int64_t>>(), "ClosedInterval{Int64}");
  EXPECT_EQ(quillgraph::kind_name_of<ClosedInterval<int>>(), "ClosedInterval{Int32}");
  EXPECT_EQ(quillgraph::kind_name_of<ClosedInterval<unsigned char>>(), "ClosedInterval{UInt8}");
}

}  // namespace
