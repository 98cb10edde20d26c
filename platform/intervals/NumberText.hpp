// Numbers as text for intervals and messages: the shortest form that reads
// back as the same number, with a floating value always showing a point
// (2.0, not 2).
#pragma once

#include <charconv>
#include <string>
#include <type_traits>

namespace intervals {

template <class T>
  requires std::is_arithmetic_v<T>
std::string number_text(T value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, end);
  if constexpr (std::is_floating_point_v<T>)
    if (ec == std::errc() && text.find_first_of(".eEin") == std::string::npos) text += ".0";
  return text;
}

}  // namespace intervals
