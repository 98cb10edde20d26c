// std::chrono::duration values are quantities of time: their unit comes from
// their period, "ms" for std::chrono::milliseconds, "min" for minutes, and a
// unit built from the ratio for other periods ("1/30 s", "604800 s" for
// weeks). A ratio with prime factors other than 2, 3, 5 and 7 has no unit
// (std::chrono::years is one): unit() of it is a UnitError.
#pragma once

#include <chrono>
#include <cstdint>

#include "platform/units/Unit.hpp"

namespace units {

namespace detail {
// The unit of a period of num/den seconds.
Unit period_unit(std::intmax_t num, std::intmax_t den);
}  // namespace detail

template <class Period>
const Unit& period_unit() {
  static const Unit u = detail::period_unit(Period::num, Period::den);
  return u;
}

}  // namespace units
