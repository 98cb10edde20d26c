// The one error the interval library raises: an interval that cannot exist, or
// a request for sample points that cannot be met. The message names the value.
#pragma once

#include <stdexcept>

namespace intervals {

class IntervalError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

}  // namespace intervals
