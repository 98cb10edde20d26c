// unitless: a value as a plain number. For plain numbers it is the number
// itself; libraries with quantities add their own overloads.
#pragma once

#include "contract/Concepts.hpp"
#include "contract/LogCall.hpp"

namespace quillgraph {

template <real T>
T unitless(T x) {
  log_call("unitless", x);
  return x;
}

}  // namespace quillgraph
