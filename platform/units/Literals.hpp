// Literals for the common units: 9.81_m / (1.0_s * 1.0_s), 3.0_km, 250_ms.
// Each gives a Quantity<double>.
#pragma once

#include "platform/units/Parse.hpp"
#include "platform/units/Quantity.hpp"

namespace units::literals {

// Both overloads are needed: 3.0_km passes a long double and 250_ms an unsigned long long, and the
// language does not convert one to the other for a literal operator. Each operator keeps its own
// static Unit, so the text is parsed on the first call and reused afterwards. A whole number
// beyond 2^53 may be rounded by the cast to double.
#define UNITS_LITERAL(suffix, text)                                                  \
  inline Quantity<double> operator""_##suffix(long double x) {                       \
    static const Unit u = parse(text);                                               \
    return {static_cast<double>(x), u};                                              \
  }                                                                                  \
  inline Quantity<double> operator""_##suffix(unsigned long long x) {                \
    static const Unit u = parse(text);                                               \
    return {static_cast<double>(x), u};                                              \
  }

// The suffix has to form an identifier while the text is what parse() reads, so um stands for "µm"
// and ohm for "Ω". A text that parse() rejects still compiles and throws at the literal's first
// use.
UNITS_LITERAL(nm, "nm")
UNITS_LITERAL(um, "µm")
UNITS_LITERAL(mm, "mm")
UNITS_LITERAL(cm, "cm")
UNITS_LITERAL(m, "m")
UNITS_LITERAL(km, "km")
UNITS_LITERAL(ns, "ns")
UNITS_LITERAL(us, "µs")
UNITS_LITERAL(ms, "ms")
UNITS_LITERAL(s, "s")
UNITS_LITERAL(min, "min")
UNITS_LITERAL(h, "h")
UNITS_LITERAL(mg, "mg")
UNITS_LITERAL(g, "g")
UNITS_LITERAL(kg, "kg")
UNITS_LITERAL(N, "N")
UNITS_LITERAL(kN, "kN")
UNITS_LITERAL(J, "J")
UNITS_LITERAL(kJ, "kJ")
UNITS_LITERAL(W, "W")
UNITS_LITERAL(kW, "kW")
UNITS_LITERAL(Pa, "Pa")
UNITS_LITERAL(hPa, "hPa")
UNITS_LITERAL(kPa, "kPa")
UNITS_LITERAL(Hz, "Hz")
UNITS_LITERAL(kHz, "kHz")
UNITS_LITERAL(MHz, "MHz")
UNITS_LITERAL(V, "V")
UNITS_LITERAL(mV, "mV")
UNITS_LITERAL(A, "A")
UNITS_LITERAL(mA, "mA")
UNITS_LITERAL(C, "C")
UNITS_LITERAL(ohm, "Ω")
UNITS_LITERAL(K, "K")
UNITS_LITERAL(mol, "mol")
UNITS_LITERAL(L, "L")

#undef UNITS_LITERAL

}  // namespace units::literals
