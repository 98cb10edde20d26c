/*
 * Checks that std::chrono durations work as quantities of time: the period of the type decides the
 * unit, and conversion, stripping and printing then go as for other quantities.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ratio>
#include <sstream>
#include <string>

#include "platform/units/Units.hpp"

namespace units {
namespace {

template <class D>
std::string unit_of() {
  // The value is a zero duration, since the type alone decides the unit.
  std::ostringstream out;
  out << fancy_exponent(true) << unit(D{});
  return out.str();
}

TEST(Chrono, DurationsAreQuantitiesOfTimeInTheUnitOfTheirPeriod) {
  using namespace std::chrono;
  EXPECT_EQ(unit_of<nanoseconds>(), "ns");
  EXPECT_EQ(unit_of<microseconds>(), "µs");
  EXPECT_EQ(unit_of<milliseconds>(), "ms");
  EXPECT_EQ(unit_of<seconds>(), "s");
  EXPECT_EQ(unit_of<minutes>(), "min");
  EXPECT_EQ(unit_of<hours>(), "h");
  EXPECT_EQ(unit_of<days>(), "d");
  // A week is written as its length in seconds, 7 x 86400 = 604800.
  EXPECT_EQ(unit_of<weeks>(), "604800 s");
  EXPECT_EQ((unit_of<duration<double, std::ratio<1, 30>>>()), "1/30 s");
  EXPECT_EQ((unit_of<duration<int, std::centi>>()), "cs");
  EXPECT_EQ((unit_of<duration<int, std::kilo>>()), "ks");
  EXPECT_EQ((unit_of<duration<int, std::femto>>()), "fs");
}

TEST(Chrono, ADurationConvertsAndStripsLikeAnyQuantity) {
  using namespace std::chrono_literals;
  EXPECT_EQ(ustrip(250ms), 250);
  EXPECT_EQ(Quantity<>(250ms), Quantity<>(0.25, parse("s")));
  EXPECT_DOUBLE_EQ(ustrip(convert(90min, parse("h"))), 1.5);
  EXPECT_THROW(convert(1s, parse("m")), DimensionError);
  std::ostringstream out;
  out << Quantity<>(std::chrono::duration<double, std::ratio<1, 30>>(3));
  // The parentheses keep the number 3 apart from the magnitude 1/30 of the unit.
  EXPECT_EQ(out.str(), "3 (1/30 s)");
}

TEST(Chrono, APeriodWithOtherPrimeFactorsIsAnError) {
  using odd = std::chrono::duration<int, std::ratio<1, 3'000'000'007LL>>;
  // 3000000007 is divisible by none of 2, 3, 5 and 7, the primes a unit magnitude is built from.
  EXPECT_THROW(unit(odd{}), UnitError);
  EXPECT_THROW(unit(std::chrono::years{}), UnitError);  // 31556952 s = 2^3 3^3 7 773 s
}

}  // namespace
}  // namespace units
