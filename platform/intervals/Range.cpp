/*
 * Turns the ends of an interval and a set of options into a SamplePoints. sample() checks the
 * option names, settles which one of the two was given, reads it into a plain number and tests the
 * ends, then passes on to evenly_spaced or by_step. Every check runs before the points are built,
 * so a caller gets a complete sequence or an IntervalError.
 */
#include "platform/intervals/Range.hpp"

#include <cmath>
#include <cstdint>
#include <string>

#include "contract/Printable.hpp"
#include "contract/Value.hpp"
#include "platform/intervals/IntervalError.hpp"
#include "platform/intervals/NumberText.hpp"

namespace intervals::detail {

namespace {

using quillgraph::KeywordSet;
using quillgraph::Value;

// Beyond 2^53 indices are no longer exact doubles and points would repeat.
constexpr std::int64_t max_count = std::int64_t{1} << 53;

// How far from a whole number of steps the width may be and still end on the right end.
constexpr double snap_ulps = 4.0;

std::string quoted(const Value& v) { return v.repr() + " (" + v.kind() + ")"; }

void refuse_unknown_options(const KeywordSet& options) {
  for (const auto& entry : options)
    if (entry.name != "length" && entry.name != "step")
      throw IntervalError("range: unknown option '" + quillgraph::printable(entry.name) + "' = " + quoted(entry.value) +
                          "; the options are 'length' and 'step'");
}

std::size_t read_length(const Value& v) {
  const auto* i = v.get_if<std::int64_t>();
  const auto* d = v.get_if<double>();
  // A float such as 3.0 passes and 2.5 does not. Infinity equals its own truncation, so isfinite
  // has to refuse it; NaN already fails the comparison with 0.
  const bool whole = (i && *i >= 0) || (d && *d >= 0.0 && std::isfinite(*d) && std::trunc(*d) == *d);
  if (!whole)
    throw IntervalError("range: the option 'length' must be a whole number of points, 0 or more; got " + quoted(v));
  // Exactly 2^53 points still pass. The limit comes before the casts below, since converting a
  // double too large for size_t is undefined.
  if (i ? *i > max_count : *d > static_cast<double>(max_count))
    throw IntervalError("range: the option 'length' = " + quoted(v) + " asks for more than the " +
                        std::to_string(max_count) + " points that can be sampled");
  return i ? static_cast<std::size_t>(*i) : static_cast<std::size_t>(*d);
}

double read_step(const Value& v) {
  double s = 0.0;
  if (const auto* i = v.get_if<std::int64_t>())
    s = static_cast<double>(*i);
  else if (const auto* d = v.get_if<double>(); d && std::isfinite(*d))
    s = *d;
  // s is still 0 for a value of another kind, a NaN or an infinity, so this one test refuses those
  // along with zero and negative steps.
  if (!(s > 0.0))
    throw IntervalError("range: the option 'step' must be a finite real number above 0; got " + quoted(v));
  return s;
}

std::string interval_text(double left, double right) { return number_text(left) + " .. " + number_text(right); }

SamplePoints by_step(double left, double right, double step, const Value& given) {
  const double width = right - left;
  // Two finite ends can still overflow: -1e308 .. 1e308 has an infinite width.
  if (!std::isfinite(width))
    throw IntervalError("range: " + interval_text(left, right) + " is too wide to step through");
  const double steps = width / step;
  // A tiny step can make the quotient infinite, which fails here too. The strict limit leaves room
  // for the + 1 in the counts below.
  if (!(steps < static_cast<double>(max_count)))
    throw IntervalError("range: the option 'step' = " + quoted(given) + " gives more than the " +
                        std::to_string(max_count) + " points that can be sampled over " + interval_text(left, right));
  const double whole = std::round(steps);
  // 0 .. 0.3 by 0.1 gives 2.9999999999999996 steps, one unit of rounding below 3: it snaps to 4
  // points ending on 0.3, where floor would stop at 0.2.
  if (whole >= 1.0 && std::fabs(steps - whole) <= snap_ulps * (std::nextafter(whole, INFINITY) - whole)) {
    return stepped(left, right, step, static_cast<std::size_t>(whole) + 1, right);
  }
  const double full = std::floor(steps);
  // 0 .. 1 by 0.3 is 3.33 steps, so 4 points ending near 0.9. The fmin keeps a product that rounds
  // up from passing the right end.
  const double last = std::fmin(left + full * step, right);
  return stepped(left, right, step, static_cast<std::size_t>(full) + 1, last);
}

}  // namespace

SamplePoints sample(double left, double right, const KeywordSet& options) {
  refuse_unknown_options(options);
  const Value* length = options.find("length");
  const Value* step = options.find("step");
  const bool by_length = length && !length->is_nothing();
  const bool by_steps = step && !step->is_nothing();
  if (by_length && by_steps)
    throw IntervalError("range: give either 'length' or 'step', not both; got length = " + quoted(*length) +
                        " and step = " + quoted(*step));
  if (!by_length && !by_steps)
    throw IntervalError("range: give 'length' (how many points) or 'step' (how far apart) to sample " +
                        interval_text(left, right));
  const std::size_t count = by_length ? read_length(*length) : 0;
  const double distance = by_steps ? read_step(*step) : 0.0;
  // Infinite ends are legal in a ClosedInterval, so they are caught here, even for a length of 0.
  if (!std::isfinite(left) || !std::isfinite(right))
    throw IntervalError("range: cannot sample " + interval_text(left, right) + ", whose ends are not both finite");
  return by_length ? evenly_spaced(left, right, count) : by_step(left, right, distance, *step);
}

}  // namespace intervals::detail
