#include "platform/columns/Fields.hpp"

#include <bit>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <limits>

#include "fast_float/fast_float.h"
#include "platform/columns/TimeText.hpp"

namespace columns {

namespace {
std::string_view trimmed(std::string_view f) noexcept {
  while (!f.empty() && (f.front() == ' ' || f.front() == '\t')) f.remove_prefix(1);
  while (!f.empty() && (f.back() == ' ' || f.back() == '\t')) f.remove_suffix(1);
  return f;
}
// The leading decimal digits, at most 8, of the 8 bytes at p: their count,
// and their value. Branch-free, so a varying number of digits costs no
// mispredicted loop exits.
struct Digits {
  unsigned count;
  std::uint64_t value;
};
inline Digits leading_digits(const char* p) noexcept {
  std::uint64_t word;
  std::memcpy(&word, p, 8);
  const std::uint64_t x = word ^ 0x3030303030303030u;  // digits become 0..9
  // A byte's high bit says it is no digit; a carry out of such a byte only
  // disturbs the bytes after it, which are not counted.
  const std::uint64_t flags = ((x + 0x7676767676767676u) | x) & 0x8080808080808080u;
  const unsigned count = flags ? static_cast<unsigned>(std::countr_zero(flags)) / 8 : 8;
  if (count == 0) return {0, 0};
  std::uint64_t v = x << (8 * (8 - count));  // zeros before the digits
  v = v * 10 + (v >> 8);
  v = (((v & 0x000000FF000000FFu) * (100 + (1000000ull << 32))) +
       (((v >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32)))) >>
      32;
  return {count, static_cast<std::uint32_t>(v)};
}

// A plain decimal, [-]digits[.digits] with at most 19 digits whose integer
// m is at most 2^53, is m / 10^d of two exact doubles: one correctly rounded
// division gives the same double as a full parser, several times faster.
// `readable` is how far past the field's start memory may be read.
bool plain_decimal(std::string_view f, const char* readable, double& out) noexcept {
  static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                      1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};
  static constexpr std::uint64_t scale[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
  const char* p = f.data();
  const char* const e = p + f.size();
  const bool negative = p != e && *p == '-';
  p += negative;
  std::uint64_t m = 0;
  std::size_t digits = 0, decimals = 0;
  if (readable - p >= 8) {  // 8 bytes at a time: up to 8 digits before the point and 8 after
    const Digits whole = leading_digits(p);
    p += whole.count;
    m = whole.value;
    digits = whole.count;
    if (p != e && *p == '.' && readable - (p + 1) >= 8) {
      const Digits fraction = leading_digits(++p);
      p += fraction.count;
      m = m * scale[fraction.count] + fraction.value;
      decimals = fraction.count;
      digits += decimals;
    }
  } else {
    for (; p != e && static_cast<unsigned>(*p - '0') <= 9; ++p, ++digits) m = m * 10 + static_cast<unsigned>(*p - '0');
    if (p != e && *p == '.') {
      const char* const fraction = ++p;
      for (; p != e && static_cast<unsigned>(*p - '0') <= 9 && digits < 20; ++p, ++digits)
        m = m * 10 + static_cast<unsigned>(*p - '0');
      decimals = static_cast<std::size_t>(p - fraction);
    }
  }
  if (p != e || digits == 0 || digits > 19 || m > (std::uint64_t{1} << 53)) return false;
  const double v = static_cast<double>(m) / powers[decimals];
  out = negative ? -v : v;
  return true;
}

}  // namespace

std::string unquoted(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    out += field[i];
    if (field[i] == '"' && i + 1 < field.size() && field[i + 1] == '"') ++i;
  }
  return out;
}

bool parse_number(std::string_view field, double& out) noexcept {
  return parse_number(field, field.data() + field.size(), out);
}

bool parse_number(std::string_view field, const char* readable, double& out) noexcept {
  std::string_view f = field;
  if (!f.empty() && (f.front() == ' ' || f.back() == ' ' || f.front() == '\t' || f.back() == '\t')) f = trimmed(f);
  if (f.empty()) {
    out = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  if (plain_decimal(f, readable, out)) return true;
  if (f.front() == '+') {
    f.remove_prefix(1);
    if (f.empty() || f.front() == '-' || f.front() == '+') return false;
  }
  const char* const end = f.data() + f.size();
  const auto result = fast_float::from_chars(f.data(), end, out);
  return result.ec == std::errc() && result.ptr == end;
}

bool parse_time_value(std::string_view field, double& out) noexcept {
  const std::string_view f = trimmed(field);
  if (f.empty()) {
    out = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  const auto t = parse_time(f);
  if (!t) return false;
  out = t->seconds;
  return true;
}

Looks looks_like(std::string_view field) noexcept {
  double v;
  if (parse_number(field, v)) return Looks::number;
  if (const auto t = parse_time(trimmed(field))) return t->has_time ? Looks::datetime : Looks::date;
  return Looks::text;
}

}  // namespace columns
