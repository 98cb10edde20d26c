/*
 * Checks how number_unit splits its argument into plain numbers and a unit text. Quantities,
 * durations and vectors of them are converted, with the first element of a vector deciding the
 * unit; other arguments, or calls with two further arguments, come back as they are with nothing
 * for the unit. The unit text is the one unit_str writes, where a flag chooses between raised
 * exponents and the ^ form. Errors are compared by their full message, so a change of wording
 * shows up here.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "contract/Contract.hpp"
#include "ext/QuantityExt.hpp"
#include "platform/units/Units.hpp"
#include "tests/support/ErrorText.hpp"

namespace quillgraph::QuantityExt {
namespace {

using namespace units::literals;
using units::Quantity;
using units::RealOrRealQuantity;

TEST(NumberUnit, ThePlainOverloadGivesBackTheArgumentItself) {
  const std::vector<double> reals{1, 2, 3};
  const std::vector<RealOrRealQuantity> held{1.0_m, 2.0_km};
  const double one = 1.5;
  const Quantity<> q = 2.0_m;
  const std::vector<Quantity<>> qs{1.0_m};

  // For a named argument `first` is a reference, so its address is the argument's own; a copy
  // would have another.
  EXPECT_EQ(&number_unit(reals).first, &reals);
  EXPECT_EQ(&number_unit(reals, true).first, &reals);
  EXPECT_EQ(&number_unit(held, true).first, &held);  // quantities inside, but not by element kind
  EXPECT_EQ(&number_unit(one, false).first, &one);
  EXPECT_EQ(&number_unit(q, true, true).first, &q);   // two further arguments
  EXPECT_EQ(&number_unit(qs, 1, "x").first, &qs);
  EXPECT_EQ(number_unit(reals, true).second, nothing);

  // A temporary is moved in, not copied.
  std::vector<double> moved{4, 5};
  // Moving a vector hands over its buffer, so an unchanged data pointer proves that no element was
  // copied.
  const double* data = moved.data();
  auto [numbers, unit] = number_unit(std::move(moved), true);
  EXPECT_EQ(numbers.data(), data);
}

TEST(NumberUnit, AVectorOfQuantitiesGivesItsNumbersInTheFirstUnit) {
  const std::vector<Quantity<>> mixed{1.0_km, 250.0_m, 3.0_cm, 1500.0_m};
  auto [numbers, unit] = number_unit(mixed, true);
  // In km, 250 m is 0.25, 3 cm is 0.00003 and 1500 m is 1.5; the order is kept.
  EXPECT_EQ(numbers, (Numbers<double>{1, 0.25, 0.00003, 1.5}));  // each converted to km
  EXPECT_EQ(unit, "km");
  const std::vector<Quantity<int>> whole{Quantity<int>(2, units::parse("m")), Quantity<int>(3, units::parse("km"))};
  // The number type is kept as well: 3 km becomes the int 3000 in metres.
  EXPECT_EQ(number_unit(whole).first, (Numbers<int>{2, 3000}));

  const std::vector<Quantity<>> speeds{9.81_m / 1.0_s};
  EXPECT_EQ(number_unit(speeds, true).second, "m s⁻¹");
  EXPECT_EQ(number_unit(speeds, false).second, "m s^-1");
  EXPECT_EQ(number_unit(speeds).second, "m s⁻¹");  // fancy defaults to true
  // The flag may be anything that converts to bool: 0 selects the ^ form and 2 the raised one.
  EXPECT_EQ(number_unit(speeds, 0).second, "m s^-1");
  EXPECT_EQ(number_unit(speeds, 2).second, "m s⁻¹");

  const std::vector<std::chrono::milliseconds> times{std::chrono::milliseconds(5), std::chrono::milliseconds(7)};
  auto [counts, ms] = number_unit(times);
  EXPECT_EQ(counts, (Numbers<long>{5, 7}));
  EXPECT_EQ(ms, "ms");
}

// Elements are counted from 0 in the messages, and units are spelled with ^ there even though the
// calls ask for the fancy form.
TEST(NumberUnit, QuantitiesOfAnotherDimensionThanTheFirstAreRefused) {
  struct Case {
    const char* name;
    std::vector<Quantity<>> quantities;
    const char* message;
  } cases[] = {
      {"seconds among lengths", {1.0_km, 1500.0_m, 2.0_s},
       "number_unit: the vector's element 2 is in s (T), but its first element is in km (L): the dimensions differ"},
      {"a speed after a length", {1.0_m, 1.0_m / 1.0_s},
       "number_unit: the vector's element 1 is in m s^-1 (L T^-1), but its first element is in m (L): the "
       "dimensions differ"},
      {"a plain number after a mass", {1.0_kg, Quantity<>(2.0, units::Unit{})},
       "number_unit: the vector's element 1 is without a unit, but its first element is in kg (M): the dimensions "
       "differ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(testing::error_of<units::DimensionError>([&] { number_unit(c.quantities, true); }), c.message);
  }
  // An integer vector whose numbers do not convert to whole numbers of the first unit.
  const std::vector<Quantity<int>> parts{Quantity<int>(1, units::parse("km")), Quantity<int>(1500, units::parse("m"))};
  // 1500 m would be 1.5 km, which an int cannot hold, so the call throws instead of rounding.
  EXPECT_THROW(number_unit(parts), units::UnitError);
}

// Places the odd elements at the start, around index 512 and at the end of 1500, so that a
// conversion working in blocks would be caught if it missed one at an edge.
TEST(NumberUnit, ALongVectorHasEachElementInAnotherUnitConvertedWhereverItLies) {
  const units::Unit m = units::parse("m"), cm = units::parse("cm"), s = units::parse("s");
  struct Case {
    const char* name;
    std::vector<std::size_t> in_cm;  // elements given in cm; the rest are 2 m
    std::size_t in_s;                // an element given in s, refused; 0: none
    const char* message;
  } cases[] = {
      {"one unit throughout", {}, 0, "no error"},
      {"the second element", {1}, 0, "no error"},
      {"around the 512th", {510, 511, 512, 513}, 0, "no error"},
      {"the last", {1499}, 0, "no error"},
      {"another dimension after a block",
       {3},
       512,
       "number_unit: the vector's element 512 is in s (T), but its first element is in m (L): the dimensions differ"},
      {"another dimension last, after a converted one",
       {1024},
       1499,
       "number_unit: the vector's element 1499 is in s (T), but its first element is in m (L): the dimensions "
       "differ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No case changes element 0, so the first unit is m throughout and every untouched element
    // stays 2.
    std::vector<Quantity<>> qs(1500, Quantity<>(2.0, m));
    std::vector<double> expected(qs.size(), 2.0);
    for (const std::size_t i : c.in_cm) {
      // The number depends on the index, so a value written to the wrong place would show: element
      // 511 holds 511 cm and must come out as 5.11.
      qs[i] = Quantity<>(static_cast<double>(i), cm);
      expected[i] = static_cast<double>(i) / 100;
    }
    if (c.in_s) qs[c.in_s] = Quantity<>(1.0, s);
    // The checks inside run only if number_unit returns; error_of then gives "no error", which is
    // what the cases without seconds expect.
    EXPECT_EQ(testing::error_of<units::DimensionError>([&] {
                auto [numbers, unit] = number_unit(qs, true);
                EXPECT_EQ(numbers, expected);
                EXPECT_EQ(unit, "m");
              }),
              c.message);
  }
}

// The elements have three different units, yet the log may hold one `unit` call, and its address
// must be that of the first element.
TEST(NumberUnit, AVectorOfQuantitiesReadsTheUnitOfItsFirstElementOnly) {
  CallLog log;
  ScopedCallLog scope(log);
  const std::vector<Quantity<>> qs{1.0_m, 2.0_km, 3.0_cm};
  number_unit(qs, true);
  const auto units_read = log.calls("unit");
  ASSERT_EQ(units_read.size(), 1u);
  EXPECT_EQ(units_read[0].args[0].address, &qs[0]);
}

TEST(NumberUnit, OneQuantityGivesItsNumberAndUnit) {
  EXPECT_EQ(number_unit(9.81_m / (1.0_s * 1.0_s)), (std::pair<double, std::string>{9.81, "m s⁻²"}));
  EXPECT_EQ(number_unit(9.81_m / (1.0_s * 1.0_s), false), (std::pair<double, std::string>{9.81, "m s^-2"}));
  EXPECT_EQ(number_unit(Quantity<int>(3, units::parse("kg"))), (std::pair<int, std::string>{3, "kg"}));
  EXPECT_EQ(number_unit(std::chrono::hours(2), true), (std::pair<long, std::string>{2, "h"}));
  // NaN is unequal to itself, so the pair cannot be compared whole as above; number and unit are
  // checked apart.
  const auto nan = number_unit(Quantity<>(std::nan(""), units::parse("m")));
  EXPECT_TRUE(std::isnan(nan.first));
  EXPECT_EQ(nan.second, "m");
}

TEST(NumberUnit, AnEmptyVectorOfQuantitiesHasNoUnitToRead) {
  const std::vector<Quantity<>> none;
  for (bool fancy : {true, false}) {
    SCOPED_TRACE(fancy);
    try {
      number_unit(none, fancy);
      // FAIL returns from the test and does not throw, so the handler below cannot swallow it.
      FAIL() << "expected std::out_of_range";
    } catch (const std::out_of_range& e) {
      EXPECT_STREQ(e.what(),
                   "number_unit: the vector of quantities is empty, and its unit is read from its first element; "
                   "give at least one quantity");
    }
  }
  // Durations follow the same rule, although their unit could be told from the type alone.
  EXPECT_THROW(number_unit(std::vector<std::chrono::seconds>{}), std::out_of_range);
  // Passed through untouched, an empty vector is no error.
  EXPECT_EQ(&number_unit(none, true, true).first, &none);
}

TEST(UnitStr, EachCallHasItsOwnStreamOnEveryThread) {
  const std::vector<Quantity<>> speeds{9.81_m / 1.0_s};
  std::vector<std::thread> threads;
  // One counter for each thread, so the threads share no element and need no lock.
  std::vector<int> wrong(8, 0);
  for (std::size_t t = 0; t < wrong.size(); ++t)
    threads.emplace_back([&, t] {
      // The parity of t + i makes neighbouring threads want opposite forms at the same i, and each
      // pass asks number_unit for one form and unit_str for the other. A stream shared between
      // calls could carry the wrong setting over.
      for (int i = 0; i < 500; ++i) {
        const bool fancy = (t + static_cast<std::size_t>(i)) % 2 == 0;
        const auto [numbers, unit] = number_unit(speeds, fancy);
        if (unit != (fancy ? "m s⁻¹" : "m s^-1") || unit_str(1.0 * units::parse("kg/s^2"), !fancy) !=
                                                        (fancy ? "kg s^-2" : "kg s⁻²"))
          ++wrong[t];
      }
    });
  // The counters may be read only after every thread has finished.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, std::vector<int>(8, 0));
}

TEST(UnitStr, WritesTheUnitWithTheFancyExponentProperty) {
  EXPECT_EQ(unit_str(1.0_kg * 1.0_m * 1.0_m / (1.0_s * 1.0_s), true), "kg m² s⁻²");
  EXPECT_EQ(unit_str(1.0_kg * 1.0_m * 1.0_m / (1.0_s * 1.0_s), false), "kg m^2 s^-2");
  // The flag governs exponents only: the µ stays even in the ^ form.
  EXPECT_EQ(unit_str(std::chrono::microseconds(3), false), "µs");
  EXPECT_EQ(unit_str(RealOrRealQuantity(2.0), true), "");  // a plain real has the unit of plain numbers
  EXPECT_EQ(unit_str(RealOrRealQuantity(2.0_km), true), "km");
  // The metres cancel, leaving a plain number whose unit text is empty.
  EXPECT_EQ(unit_str(2.0_m / 4.0_m, true), "");
}

}  // namespace
}  // namespace quillgraph::QuantityExt
