// Numbers as text for messages and the call log: the shortest form that reads
// back as the same number, a floating value always showing that it is one
// (2.0, not 2).
#pragma once

#include <charconv>
#include <string>
#include <type_traits>

namespace quillgraph {

template <class T>
  requires std::is_arithmetic_v<T> && (!std::is_same_v<T, bool>)
std::string number_text(T value) {
  char buffer[128];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return "?";
  std::string text(buffer, end);
  if constexpr (std::is_floating_point_v<T>)
    if (text.find_first_of(".eEin") == std::string::npos) text += ".0";
  return text;
}

}  // namespace quillgraph
