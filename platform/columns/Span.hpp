// The smallest and largest finite value of a column, and of its positive
// values (for a log scale): the limits a plot is set up with; for a column
// of times, the offsets from UTC they were written with.
#pragma once

#include <limits>

#include "platform/columns/ZoneOffsets.hpp"

namespace columns {

struct Span {
  double min = std::numeric_limits<double>::infinity(), max = -std::numeric_limits<double>::infinity();
  double min_positive = std::numeric_limits<double>::infinity(),
         max_positive = -std::numeric_limits<double>::infinity();
  ZoneOffsets zones;

  // NaN and infinities are no limits. Written as selections, with no branch
  // a value: signs and gaps in data follow no pattern.
  void add(double v) noexcept {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const double finite = v - v == 0 ? v : nan;  // NaN for NaN and infinities
    const double positive = finite > 0 ? finite : nan;
    min = finite < min ? finite : min;
    max = finite > max ? finite : max;
    min_positive = positive < min_positive ? positive : min_positive;
    max_positive = positive > max_positive ? positive : max_positive;
  }
  void merge(const Span& o) noexcept {
    min = o.min < min ? o.min : min;
    max = o.max > max ? o.max : max;
    min_positive = o.min_positive < min_positive ? o.min_positive : min_positive;
    max_positive = o.max_positive > max_positive ? o.max_positive : max_positive;
    zones.merge(o.zones);
  }
  bool empty() const noexcept { return !(min <= max); }
};

}  // namespace columns
