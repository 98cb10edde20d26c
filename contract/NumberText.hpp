// Numbers as text for messages and the call log: the shortest form that reads
// back as the same number, a floating value always showing that it is one
// (2.0, not 2).
#pragma once

#include <string>
#include <type_traits>

namespace quillgraph {

namespace detail {
// Written with std::to_chars in NumberText.cpp.
std::string integer_text(long long value);
std::string integer_text(unsigned long long value);
std::string floating_text(float value);
std::string floating_text(double value);
std::string floating_text(long double value);
}  // namespace detail

template <class T>
  requires std::is_arithmetic_v<T> && (!std::is_same_v<T, bool>)
std::string number_text(T value) {
  if constexpr (std::is_floating_point_v<T>)
    return detail::floating_text(value);
  else if constexpr (std::is_signed_v<T>)
    return detail::integer_text(static_cast<long long>(value));
  else
    return detail::integer_text(static_cast<unsigned long long>(value));
}

}  // namespace quillgraph
