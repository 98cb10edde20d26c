/*
 * Turns data spans into axis ends and completes limits that were left open. NaN marks both an
 * empty span and an open end, so fill_open_ends replaces what is NaN with the value from ends and
 * then checks the result. converted carries a span into another unit through its extreme values
 * alone.
 */
#include "tools/quill-plot/AxisEnds.hpp"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/quillgraph/NumberFormat.hpp"
#include "tools/quill-plot/HeaderUnits.hpp"

namespace quillplot {

std::vector<double> ends(const Span& s, bool log) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  if (log) return s.min_positive <= s.max_positive ? std::vector{s.min_positive, s.max_positive} : std::vector{nan, nan};
  return s.empty() ? std::vector{nan, nan} : std::vector{s.min, s.max};
}

void fill_open_ends(std::optional<Limits>& lim, const Span& s, bool log, const char* flag) {
  if (!lim || (!std::isnan(lim->first) && !std::isnan(lim->second))) return;
  const std::vector<double> data = ends(s, log);
  if (std::isnan(lim->first)) lim->first = data[0];
  if (std::isnan(lim->second)) lim->second = data[1];
  // Negated so that NaN fails too: "100:" over data up to 50 tests 100 < 50, an empty span leaves
  // NaN, and both throw.
  if (!(lim->first < lim->second))
    throw std::invalid_argument(std::string(flag) + " leaves no room for the data, which lie from " +
                                quillgraph::format_number(data[0], false) + " to " +
                                quillgraph::format_number(data[1], false));
}

Span converted(const Span& s, const units::Conversion& c) {
  if (is_identity(c)) return s;
  Span out;
  if (!s.empty()) {
    out.add(c.apply(s.min));
    out.add(c.apply(s.max));
  }
  // In -5, 2, 9 the smallest positive value is neither min nor max, so it is added by itself to
  // keep log axes right.
  if (s.min_positive <= s.max_positive) {
    out.add(c.apply(s.min_positive));
    out.add(c.apply(s.max_positive));
  }
  return out;
}

}  // namespace quillplot
