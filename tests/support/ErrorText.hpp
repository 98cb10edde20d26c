// The message of the E that f throws, or "no error".
#pragma once

#include <exception>
#include <functional>
#include <string>

namespace quillgraph::testing {

template <class E = std::exception>
std::string error_of(const std::function<void()>& f) {
  try {
    f();
  } catch (const E& e) {
    return e.what();
  }
  return "no error";
}

}  // namespace quillgraph::testing
