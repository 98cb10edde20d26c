// Sample points of an interval. Exactly one of two options says how many:
//
//   range(ClosedInterval(0.0, 1.0), {{"length", 5}})   // 0, 0.25, 0.5, 0.75, 1
//   range(ClosedInterval(0.0, 1.0), {{"step", 0.1}})   // 0, 0.1, ..., 1 (11 points)
//
// `length` is a whole number n >= 0 (an Int64, or a Float64 with a whole
// value): n evenly spaced points, both ends included. `step` is a finite real
// s > 0: the left end, then every s up to the right end, which is included
// when the width is a whole number of steps up to a few units of rounding.
// An option given as nothing counts as not given. Anything else, both options
// or neither, and an unknown option, is an IntervalError.
#pragma once

#include "contract/KeywordSet.hpp"
#include "contract/LogCall.hpp"
#include "platform/intervals/ClosedInterval.hpp"
#include "platform/intervals/SamplePoints.hpp"

namespace intervals {

namespace detail {
SamplePoints sample(double left, double right, const quillgraph::KeywordSet& options);
}

// Both forms run one body; the call log tells them apart.
template <class T>
SamplePoints range(const ClosedInterval<T>& interval) {
  quillgraph::log_call("range", interval);
  return detail::sample(static_cast<double>(interval.left()), static_cast<double>(interval.right()), {});
}

template <class T>
SamplePoints range(const ClosedInterval<T>& interval, const quillgraph::KeywordSet& options) {
  quillgraph::log_call_with("range", options, interval);
  return detail::sample(static_cast<double>(interval.left()), static_cast<double>(interval.right()), options);
}

}  // namespace intervals
