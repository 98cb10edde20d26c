// Which kinds the units library counts as quantities and reals, checked at
// compile time, and the conversions into RealOrRealQuantity that those kinds allow.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <span>
#include <string>
#include <vector>

#include "platform/units/Units.hpp"

namespace {

using units::Quantity;
using units::RealOrRealQuantity;

// The concept looks through const and references, so templates can test a deduced parameter type
// directly.
static_assert(units::quantity<Quantity<>> && units::quantity<const Quantity<int>&>);
static_assert(units::quantity<std::chrono::milliseconds> && units::quantity<std::chrono::duration<double>>);
// RealOrRealQuantity is left out because it may hold a plain number with no unit.
static_assert(!units::quantity<double> && !units::quantity<RealOrRealQuantity> && !units::quantity<units::Unit>);

static_assert(units::real_or_real_quantity<double> && units::real_or_real_quantity<int>);
static_assert(units::real_or_real_quantity<Quantity<float>> && units::real_or_real_quantity<RealOrRealQuantity>);
static_assert(units::real_or_real_quantity<std::chrono::seconds>);
// Both are arithmetic types in C++, so a bare std::is_arithmetic test would let them in.
static_assert(!units::real_or_real_quantity<bool> && !units::real_or_real_quantity<char>);
static_assert(!units::real_or_real_quantity<std::string> && !units::real_or_real_quantity<units::Unit>);

static_assert(units::quantity_vector<std::vector<Quantity<>>> && units::quantity_vector<std::array<Quantity<>, 3>>);
static_assert(units::quantity_vector<std::span<const std::chrono::milliseconds>>);
// The element type decides: a vector whose elements may or may not have a unit is no quantity
// vector, though the wider concept below takes it.
static_assert(!units::quantity_vector<std::vector<RealOrRealQuantity>> && !units::quantity_vector<std::vector<double>>);
static_assert(units::real_or_real_quantity_vector<std::vector<RealOrRealQuantity>>);
static_assert(units::real_or_real_quantity_vector<std::vector<double>>);
static_assert(units::real_or_real_quantity_vector<std::vector<Quantity<>>>);
// A string is a range too, but its elements are char, which is not counted as a real. A single
// quantity is no range.
static_assert(!units::real_or_real_quantity_vector<Quantity<>> && !units::real_or_real_quantity_vector<std::string>);

// Units and quantities are small values: copying one is a copy of bytes.
static_assert(std::is_trivially_copyable_v<units::Unit> && sizeof(units::Unit) == 16);
// The 16 bytes of the unit plus 8 for the double; a further member would break this.
static_assert(std::is_trivially_copyable_v<Quantity<>> && sizeof(Quantity<>) == 24);

TEST(UnitsConcepts, EveryRealOrRealQuantityKindConvertsIntoOne) {
  using namespace units::literals;
  const RealOrRealQuantity from[] = {2, 2.5f, 3.0_km, Quantity<int>(4, units::parse("s")), std::chrono::minutes(5)};
  // This array and the two after it run parallel to the one above: entry i gives what from[i] must
  // report. The empty unit text belongs to the plain numbers.
  const bool quantity[] = {false, false, true, true, true};
  const double number[] = {2, 2.5, 3, 4, 5};
  const char* unit[] = {"", "", "km", "s", "min"};
  for (std::size_t i = 0; i < std::size(from); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(from[i].is_quantity(), quantity[i]);
    EXPECT_EQ(from[i].number(), number[i]);
    EXPECT_EQ(units::unit_text(from[i].unit(), false), unit[i]);
  }
}

}  // namespace
