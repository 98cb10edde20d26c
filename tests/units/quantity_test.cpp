/*
 * Checks quantities, numbers that carry a unit, from printing and arithmetic to comparison and
 * conversion. Products and quotients compose units, while sums convert the right operand to the
 * unit of the left and need equal dimensions. Much of the file is about refusals: mismatched
 * dimensions raise DimensionError, and a result an integer kind cannot hold raises UnitError
 * instead of wrapping. Floating-point numbers follow the usual rules for infinity and NaN.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "contract/Value.hpp"
#include "tests/support/ErrorText.hpp"
#include "platform/units/Units.hpp"

namespace units {
namespace {

using namespace units::literals;

// Takes quantities and RealOrRealQuantity alike, since it needs only the stream operator.
std::string shown(const auto& q, bool fancy = false) {
  std::ostringstream out;
  out << fancy_exponent(fancy) << q;
  return out.str();
}

TEST(Quantity, PrintsAsNumberSpaceUnit) {
  EXPECT_EQ(shown(9.81_m / (1.0_s * 1.0_s)), "9.81 m s^-2");
  EXPECT_EQ(shown(9.81_m / (1.0_s * 1.0_s), true), "9.81 m s⁻²");
  EXPECT_EQ(shown(3.0_km), "3 km");
  EXPECT_EQ(shown(Quantity<int>(3, parse("1/30 s"))), "3 (1/30 s)");
  // The metres cancel, and without a unit neither a space nor a unit text follows the number.
  EXPECT_EQ(shown(2.0_m / 4.0_m), "0.5");
  EXPECT_EQ(shown(Quantity<>{}), "0");
  // int8_t is a character type to a stream, which would print 65 as the letter A.
  EXPECT_EQ(shown(Quantity<std::int8_t>(65, parse("m"))), "65 m");
}

TEST(Quantity, ArithmeticComposesUnits) {
  const auto g = 9.81_m / (1.0_s * 1.0_s);
  EXPECT_EQ(g.unit(), parse("m s^-2"));
  EXPECT_DOUBLE_EQ(g.number(), 9.81);
  EXPECT_EQ((2.0_N * 3.0_m).unit(), parse("N m"));
  EXPECT_EQ((10.0_m / 2.0).number(), 5.0);
  EXPECT_EQ((2.0 * 10.0_m).number(), 20.0);
  EXPECT_EQ(1.0 / 4.0_s, Quantity<>(0.25, parse("s^-1")));
  EXPECT_EQ((1.0 / 4.0_s).unit(), parse("s^-1"));
  EXPECT_EQ(pow(3.0_m, 2), Quantity<>(9, parse("m^2")));
  EXPECT_EQ(-(2.0_m), Quantity<>(-2, parse("m")));
  EXPECT_EQ(2.5 * parse("km"), 2.5_km);
  auto q = 1.0_m;
  q *= 3.0;
  // The unit of q stays m throughout: 1 x 3 = 3, plus 0.5 gives 3.5, and minus 1000 gives -996.5.
  q += 50.0_cm;
  EXPECT_EQ(q, 3.5_m);
  q -= 1.0_km;
  EXPECT_EQ(q, Quantity<>(-996.5, parse("m")));
}

TEST(Quantity, SumsTakeTheLeftUnitAndConvertTheRight) {
  const auto d = 3.0_km + 250.0_m;
  EXPECT_EQ(d.unit(), parse("km"));
  EXPECT_DOUBLE_EQ(ustrip(d), 3.25);
  EXPECT_DOUBLE_EQ(ustrip(250.0_m + 3.0_km), 3250);
  EXPECT_DOUBLE_EQ(ustrip(1.0_h - 30.0_min), 0.5);
  // 300 cm is exactly 3 m, so the sum of whole numbers loses nothing and is allowed.
  EXPECT_EQ(Quantity<int>(2, parse("m")) + Quantity<int>(300, parse("cm")), Quantity<int>(5, parse("m")));
  try {
    (void)(3.0_km + 1.0_s);
    FAIL();
  } catch (const DimensionError& e) {
    // The message gives both units and their dimensions, length and time here.
    EXPECT_STREQ(e.what(), "cannot add quantities in km and s: their dimensions differ (L and T)");
  }
  EXPECT_THROW((void)(1.0_m - 1.0_kg), DimensionError);
  // Whole numbers do not silently lose the fraction.
  EXPECT_THROW((void)(Quantity<int>(1, parse("m")) + Quantity<int>(1, parse("cm"))), UnitError);
  // 3000000 km is 3000000000 m, beyond the largest int, 2147483647.
  EXPECT_THROW((void)(Quantity<int>(1, parse("m")) + Quantity<int>(3'000'000, parse("km"))), UnitError);
  // 9223372036854776000 m is 2^63 as a double: one past the largest int64.
  EXPECT_THROW((void)(Quantity<std::int64_t>(0, parse("m")) + Quantity<std::int64_t>(9223372036854776, parse("km"))),
               UnitError);
  // A thousandth of the amount refused above: 9223372036854000 m fits and must come out to the
  // last digit.
  EXPECT_EQ(ustrip(Quantity<std::int64_t>(0, parse("m")) + Quantity<std::int64_t>(9223372036854, parse("km"))),
            9223372036854000);
  // 1 mm is 0.001 m, which no whole number of metres can hold.
  EXPECT_THROW((void)(Quantity<unsigned>(1, parse("m")) + Quantity<unsigned>(1, parse("mm"))), UnitError);
  // With one double operand the sum is a double, so the fraction is kept: 1 + 0.025.
  EXPECT_EQ(ustrip(Quantity<int>(1, parse("m")) + Quantity<double>(2.5, parse("cm"))), 1.025);
}

TEST(Quantity, ComparisonIsByAmount) {
  EXPECT_EQ(1.0_km, 1000.0_m);
  // 0.1 has no exact binary form, yet the comparison must not fail on that rounding.
  EXPECT_EQ(0.1_km, 100.0_m);
  EXPECT_NE(1.0_km, 999.0_m);
  EXPECT_LT(999.0_m, 1.0_km);
  EXPECT_GT(61.0_s, 1.0_min);
  EXPECT_NE(1.0_m, 1.0_s);  // never equal across dimensions
  // Unlike equality, which simply answers false, an order between different dimensions has no
  // answer and throws.
  EXPECT_THROW((void)(1.0_m < 1.0_s), DimensionError);
  const Quantity<> nan(NAN, parse("m"));
  // As with plain doubles, NaN is equal to nothing, itself included, and every order test on it is
  // false.
  EXPECT_FALSE(nan == nan);
  EXPECT_FALSE(nan < 1.0_m);
  EXPECT_EQ(nan <=> 1.0_m, std::partial_ordering::unordered);
}

TEST(Quantity, ANumberThatDoesNotFitAnIntegerKindIsAnError) {
  // An explicit conversion to an integer kind cuts the fraction off, where the sums above refuse
  // to lose one. Only numbers out of range are errors here.
  EXPECT_EQ(Quantity<int>(Quantity<>(2.9, parse("m"))), Quantity<int>(2, parse("m")));
  // 2147483648 is 2^31, one more than the largest int.
  for (double x : {1e300, -1e300, 2147483648.0, std::nan("")}) {
    SCOPED_TRACE(x);
    EXPECT_THROW(Quantity<int>(Quantity<>(x, parse("m"))), UnitError);
  }
  EXPECT_THROW(Quantity<unsigned>(Quantity<>(-1.0, parse("m"))), UnitError);
  EXPECT_THROW(Quantity<int>(std::chrono::duration<double>(1e20)), UnitError);
}

TEST(Quantity, AnIntegerThatDoesNotFitAnotherIntegerKindIsAnError) {
  const auto m = parse("m");
  struct Case {
    const char* name;
    // A plain function pointer takes only lambdas without captures, so each case parses its own
    // unit instead of using m.
    void (*convert)();
  } refused[] = {
      {"2^40 into int", [] { (void)Quantity<int>(Quantity<long long>(1LL << 40, parse("m"))); }},
      {"-1 into unsigned", [] { (void)Quantity<unsigned>(Quantity<int>(-1, parse("m"))); }},
      {"2^32 into unsigned", [] { (void)Quantity<unsigned>(Quantity<std::int64_t>(1LL << 32, parse("m"))); }},
      {"300 into int8", [] { (void)Quantity<std::int8_t>(Quantity<int>(300, parse("m"))); }},
      {"UINT64_MAX into int64", [] { (void)Quantity<std::int64_t>(Quantity<std::uint64_t>(~0ULL, parse("m"))); }},
      {"5e9 ns into int", [] { [[maybe_unused]] Quantity<int> q = std::chrono::nanoseconds(5'000'000'000); }},
      {"-1 s into unsigned", [] { [[maybe_unused]] Quantity<unsigned> q = std::chrono::seconds(-1); }},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(c.convert(), UnitError);
  }
  // What fits converts exactly, at both ends of the range.
  EXPECT_EQ(Quantity<int>(Quantity<long long>(-2147483648LL, m)).number(), -2147483647 - 1);
  EXPECT_EQ(Quantity<unsigned>(Quantity<long long>(4294967295LL, m)).number(), 4294967295u);
  // 2000000000 is just under 2147483647, so the nanosecond count fits an int, unlike the
  // 5000000000 refused above.
  const Quantity<int> ns = std::chrono::nanoseconds(2'000'000'000);
  EXPECT_EQ(ns.number(), 2'000'000'000);
  // 2^40 is 1099511627776; the message must give the number itself and the kind that cannot hold
  // it.
  EXPECT_NE(quillgraph::testing::error_of([] { (void)Quantity<int>(Quantity<long long>(1LL << 40, parse("m"))); })
                .find("1099511627776 does not fit the quantity's number kind Int32"),
            std::string::npos);
}

TEST(Quantity, ConvertExpressesAQuantityInAnotherUnitOfItsDimension) {
  EXPECT_EQ(shown(convert(3.25_km, parse("m"))), "3250 m");
  // 36 km/h is 36000 m in 3600 s.
  EXPECT_DOUBLE_EQ(ustrip(convert(36.0 * parse("km/h"), parse("m/s"))), 10);
  // The result is floating point even for an integer quantity, or 3 cm would become 0 m.
  EXPECT_DOUBLE_EQ(ustrip(convert(Quantity<int>(3, parse("cm")), parse("m"))), 0.03);
  EXPECT_THROW(convert(1.0_m, parse("s")), DimensionError);
  // A thousand times DBL_MAX overflows to infinity and does not throw.
  EXPECT_EQ(ustrip(convert(Quantity<>(DBL_MAX, parse("km")), parse("m"))), INFINITY);
  EXPECT_TRUE(std::isnan(ustrip(convert(Quantity<>(NAN, parse("km")), parse("m")))));
  // Converting to the same unit must leave even the smallest subnormal number unchanged.
  EXPECT_EQ(ustrip(convert(Quantity<>(DBL_TRUE_MIN, parse("m")), parse("m"))), DBL_TRUE_MIN);
}

TEST(Quantity, UstripGivesTheNumberInItsOwnUnit) {
  EXPECT_EQ(ustrip(3.0_km), 3.0);
  EXPECT_EQ(ustrip(Quantity<int>(7, parse("ms"))), 7);
  EXPECT_EQ(unit(3.0_km), parse("km"));
  const RealOrRealQuantity plain = 2.5, with_unit = 4.0_km;
  EXPECT_EQ(ustrip(plain), 2.5);
  EXPECT_EQ(ustrip(with_unit), 4.0);
  EXPECT_FALSE(plain.is_quantity());
  EXPECT_TRUE(with_unit.is_quantity());
  // A plain number reports the default unit, so callers need not ask is_quantity() first.
  EXPECT_EQ(unit(plain), Unit{});
  EXPECT_EQ(unit(with_unit), parse("km"));
}

TEST(RealOrRealQuantity, HoldsRealsAndQuantitiesSideBySide) {
  const std::vector<RealOrRealQuantity> mixed{1.5, 2.0_m, 3, std::chrono::milliseconds(30)};
  EXPECT_EQ(shown(mixed[0]), "1.5");
  EXPECT_EQ(shown(mixed[1]), "2 m");
  EXPECT_EQ(shown(mixed[2]), "3");
  EXPECT_EQ(shown(mixed[3]), "30 ms");
  EXPECT_EQ(mixed[1], RealOrRealQuantity(200.0_cm));
  // A plain 2 and a quantity of 2 with an empty unit differ, although both numbers and units
  // agree: being a quantity counts.
  EXPECT_NE(RealOrRealQuantity(2.0), RealOrRealQuantity(Quantity<>(2.0, Unit{})));
  EXPECT_EQ(RealOrRealQuantity(2), RealOrRealQuantity(2.0));
}

TEST(Quantity, AsAnOptionValueItKeepsItsKindAndPrintsWithItsUnit) {
  const quillgraph::Value v(3.0_km);
  // The kind names the number type, so a Quantity<int> would not pass for this one.
  EXPECT_EQ(v.kind(), "Quantity{Float64}");
  EXPECT_EQ(v.repr(), "3 km");
  EXPECT_EQ(v, quillgraph::Value(3000.0_m));  // equal as quantities
  EXPECT_EQ(quillgraph::Value(RealOrRealQuantity(2.0)).kind(), "RealOrRealQuantity");
}

TEST(Quantity, ExtremeNumbersPassThroughUntouched) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  for (double x : {0.0, -0.0, DBL_MAX, -DBL_MAX, DBL_TRUE_MIN, inf, -inf}) {
    SCOPED_TRACE(x);
    const Quantity<> q(x, parse("m"));
    EXPECT_EQ(ustrip(q), x);
    EXPECT_EQ(ustrip(q * 1.0), x);
  }
  // Apart from the loop because NaN is unequal to itself and EXPECT_EQ would fail.
  EXPECT_TRUE(std::isnan(ustrip(Quantity<>(NAN, parse("m")))));
}

}  // namespace
}  // namespace units
