// Units from text, as people write them:
//
//   parse("km/h")   parse("kg m^2 s^-2")   parse("N*m")   parse("m s⁻¹")   parse("J/(kg K)")
//
// Factors are separated by spaces, '*', '·' or '⋅' and divided by '/', read
// from left to right ("J/kg K" is J K kg⁻¹; write "J/(kg K)" for the other);
// exponents are written ^2, ^-1 or as superscripts. A whole number stands for
// itself ("1/s", "1/30 s"). Prefixes a f p n µ (or u) m c d da h k M G T P E go
// before a symbol: "mm", "kPa", "µs". Empty text is the unit of plain numbers.
//
// Text that does not read as a unit is a UnitParseError that quotes the text
// and gives the byte offset where reading stopped.
#pragma once

#include <string_view>

#include "platform/units/Unit.hpp"

namespace units {

Unit parse(std::string_view text);

}  // namespace units
