/*
 * Each overload goes through one template over std::to_chars, which, given no precision, writes
 * the shortest digits that read back exactly.
 */
#include "contract/NumberText.hpp"

#include <charconv>

namespace quillgraph::detail {

namespace {
template <class T>
std::string text_of(T value) {
  char buffer[128];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return "?";
  std::string text(buffer, end);
  // 2.0 comes out as "2" and gains ".0"; 1e+20 already shows an exponent, and the letters i and n
  // keep inf and nan unchanged.
  if constexpr (std::is_floating_point_v<T>)
    if (text.find_first_of(".eEin") == std::string::npos) text += ".0";
  return text;
}
}  // namespace

std::string integer_text(long long value) { return text_of(value); }
std::string integer_text(unsigned long long value) { return text_of(value); }
std::string floating_text(float value) { return text_of(value); }
std::string floating_text(double value) { return text_of(value); }
std::string floating_text(long double value) { return text_of(value); }

}  // namespace quillgraph::detail
