/*
 * Turns numbers into short label text. format_number rounds once through printf's scientific form,
 * takes mantissa and exponent from that text, and picks fixed or scientific notation by length.
 * format_limits repeats it with more digits until two limits read differently.
 */
#include "platform/quillgraph/NumberFormat.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace quillgraph {

namespace {

std::string strip_zeros(std::string s) {
  // Without a point the zeros are part of the integer: 100 must not become 1.
  if (s.find('.') == std::string::npos) return s;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

std::string superscript(long exponent) {
  static constexpr std::array<const char*, 10> digits = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
  std::string out = exponent < 0 ? "⁻" : "";
  std::string plain = std::to_string(std::labs(exponent));
  for (char c : plain) out += digits[static_cast<std::size_t>(c - '0')];
  return out;
}

std::string format_number(double value, bool unicode_exponent, int digits) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Inf" : "-Inf";
  if (value == 0) return "0";

  // Round to the significant digits once; both forms show that rounded value.
  digits = digits < 1 ? 1 : digits > 17 ? 17 : digits;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
  const char* e = buffer;
  while (*e != 'e') ++e;
  // Read after rounding, which can carry: 9999.6 at 4 digits prints as 1.000e+04, so the exponent
  // is 4, not 3.
  const long exponent = std::strtol(e + 1, nullptr, 10);
  std::string mantissa = strip_zeros(std::string(buffer, static_cast<std::size_t>(e - buffer)));
  const double rounded = std::strtod(buffer, nullptr);

  std::string fixed;
  // The range bounds the length of the fixed text, so that it fits the buffer.
  if (exponent >= -7 && exponent <= 15) {
    const long decimals = exponent < digits - 1 ? digits - 1 - exponent : 0;
    std::snprintf(buffer, sizeof buffer, "%.*f", static_cast<int>(decimals), rounded);
    fixed = strip_zeros(buffer);
  }
  const std::string scientific_ascii = mantissa + "e" + std::to_string(exponent);
  // Compared with the ASCII form in either style, so both choose the same notation. 123456 gives
  // 123500 (6 characters against 7 + 2) and stays fixed; 1000000 (7 against 3 + 2) becomes 1e6.
  if (!fixed.empty() && fixed.size() <= scientific_ascii.size() + 2) return fixed;
  if (!unicode_exponent) return scientific_ascii;
  if (mantissa == "1" || mantissa == "-1") return (mantissa == "-1" ? "-10" : "10") + superscript(exponent);
  return mantissa + "×10" + superscript(exponent);
}

}  // namespace quillgraph

namespace quillgraph {

std::pair<std::string, std::string> format_limits(double low, double high, bool unicode_exponent) {
  // 1000.1 and 1000.2 both read 1000 at 4 digits and differ at 5. Seventeen digits tell any two
  // doubles apart, so the loop can end there.
  for (int digits = 4;; ++digits) {
    std::string a = format_number(low, unicode_exponent, digits), b = format_number(high, unicode_exponent, digits);
    if (a != b || low == high || digits == 17) return {std::move(a), std::move(b)};
  }
}

}  // namespace quillgraph
