// Writing units to a stream. The stream's display property `fancy_exponent`,
// a slot of std::ios_base::xalloc, decides how exponents look: set (nonzero),
// as superscripts, "m s⁻¹"; unset or zero, as "m s^-1".
//
//   std::cout << units::fancy_exponent(true) << units::parse("kg m^2/s^2");  // kg m² s⁻²
#pragma once

#include <ostream>

#include "platform/units/Unit.hpp"

namespace units {

// The index of the `fancy_exponent` slot in every stream's iword array.
int fancy_exponent_index();

// The manipulator that sets the property on a stream.
struct FancyExponent {
  bool on;
};
constexpr FancyExponent fancy_exponent(bool on = true) noexcept { return {on}; }
std::ostream& operator<<(std::ostream& os, FancyExponent f);

// Whether the stream's `fancy_exponent` property is set.
bool fancy_exponent_of(std::ios_base& stream);

std::ostream& operator<<(std::ostream& os, const Unit& u);

}  // namespace units
