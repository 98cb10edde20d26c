// Plain decimals, [-]digits[.digits], read in 8-byte words: the common form
// of numbers in data files, and the one whose correctly rounded double one
// division gives.
#pragma once

#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace columns::detail {

// The 8 bytes at p, the first in the lowest byte.
inline std::uint64_t load_word(const char* p) noexcept {
  std::uint64_t word;
  std::memcpy(&word, p, 8);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

// Of x, 8 bytes each less '0' (xor 0x30: digits become 0..9), the bytes
// that are no digit, as their high bits. A carry out of a byte only comes
// from a byte that is itself no digit and only disturbs the bytes after it.
inline std::uint64_t non_digits(std::uint64_t x) noexcept {
  return ((x + 0x7676767676767676u) | x) & 0x8080808080808080u;
}

// The value of the first n (1..8) digits of x, 8 bytes less '0'.
inline std::uint64_t digits_value(std::uint64_t x, unsigned n) noexcept {
  std::uint64_t v = x << (8 * (8 - n));  // zeros before the digits
  v = v * 10 + (v >> 8);
  v = (((v & 0x000000FF000000FFu) * (100 + (1000000ull << 32))) +
       (((v >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32)))) >>
      32;
  return static_cast<std::uint32_t>(v);
}

// The leading digits, at most 8, of the 8 bytes at p: their count and value.
struct Digits {
  unsigned count;
  std::uint64_t value;
};
inline Digits leading_digits(const char* p) noexcept {
  const std::uint64_t x = load_word(p) ^ 0x3030303030303030u;
  const std::uint64_t flags = non_digits(x);
  const unsigned count = flags ? static_cast<unsigned>(std::countr_zero(flags)) / 8 : 8;
  return {count, count ? digits_value(x, count) : 0};
}

inline constexpr double exact_powers_of_ten[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                                 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};

// m / 10^decimals with the sign: both exact doubles, so the division is
// correctly rounded. The sign bit is set without a branch: signs in data
// follow no pattern.
inline double decimal_value(std::uint64_t m, std::size_t decimals, bool negative) noexcept {
  const double v = static_cast<double>(m) / exact_powers_of_ten[decimals];
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(v) | (std::uint64_t{negative} << 63));
}

// Reads a plain decimal at p, [-]digits[.digits] with at most 19 digits
// whose integer m is at most 2^53, into `out`: m / 10^d of two exact
// doubles, so one correctly rounded division gives the same double as a
// full parser. Memory up to `readable` may be read. Returns where the
// number stops (the caller checks what follows), or nullptr when there is
// no such number at p. In 8-byte words, on any processor.
inline const char* scan_plain_decimal_in_words(const char* p, const char* readable, double& out) noexcept {
  if (readable - p >= 17) {
    // Up to 7 digits, a point and up to 8 digits, found in two words at
    // once: where the number ends does not wait for its value.
    const std::uint64_t negative = *p == '-';
    const std::uint64_t pick = 0 - negative;  // the words after the sign
    const std::uint64_t x0 = ((load_word(p) & ~pick) | (load_word(p + 1) & pick)) ^ 0x3030303030303030u;
    const std::uint64_t x1 = ((load_word(p + 8) & ~pick) | (load_word(p + 9) & pick)) ^ 0x3030303030303030u;
    const std::uint64_t f0 = non_digits(x0);
    if (f0 != 0) {
      const unsigned point = static_cast<unsigned>(std::countr_zero(f0)) / 8;  // digits before it
      const std::uint64_t whole = point ? digits_value(x0, point) : 0;
      if (((x0 >> (8 * point)) & 0xFF) != ('.' ^ 0x30)) {
        if (point == 0) return nullptr;
        out = decimal_value(whole, 0, negative);
        return p + negative + point;
      }
      const std::uint64_t after = f0 & ~((std::uint64_t{2} << (8 * point + 7)) - 1);  // flags past the point
      const std::uint64_t f1 = non_digits(x1);
      if (after != 0 || f1 != 0) {
        const unsigned stop = after ? static_cast<unsigned>(std::countr_zero(after)) / 8
                                    : 8 + static_cast<unsigned>(std::countr_zero(f1)) / 8;
        const unsigned decimals = stop - point - 1;
        if (decimals <= 8) {
          if (point + decimals == 0) return nullptr;
          const unsigned shift = 8 * (point + 1);  // 8..64
          const std::uint64_t fraction = (x0 >> (shift - 1) >> 1) | (x1 << (64 - shift));
          const std::uint64_t m =
              whole * static_cast<std::uint64_t>(exact_powers_of_ten[decimals]) + (decimals ? digits_value(fraction, decimals) : 0);
          out = decimal_value(m, decimals, negative);
          return p + negative + stop;
        }
      }
    }
  }
  // Longer numbers, and the last bytes before `readable`.
  static constexpr std::uint64_t scale[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
  const bool negative = p != readable && *p == '-';
  p += negative;
  std::uint64_t m = 0;
  std::size_t digits = 0, decimals = 0;
  if (readable - p >= 8) {  // 8 bytes at a time: up to 8 digits before the point and 8 after
    const Digits whole = leading_digits(p);
    p += whole.count;
    m = whole.value;
    digits = whole.count;
    if (p != readable && *p == '.' && readable - (p + 1) >= 8) {
      const Digits fraction = leading_digits(++p);
      p += fraction.count;
      m = m * scale[fraction.count] + fraction.value;
      decimals = fraction.count;
      digits += decimals;
    }
  } else {
    for (; p != readable && static_cast<unsigned>(*p - '0') <= 9 && digits < 20; ++p, ++digits)
      m = m * 10 + static_cast<unsigned>(*p - '0');
    if (p != readable && *p == '.') {
      const char* const fraction = ++p;
      for (; p != readable && static_cast<unsigned>(*p - '0') <= 9 && digits < 20; ++p, ++digits)
        m = m * 10 + static_cast<unsigned>(*p - '0');
      decimals = static_cast<std::size_t>(p - fraction);
    }
  }
  if (digits == 0 || digits > 19 || m > (std::uint64_t{1} << 53)) return nullptr;
  out = decimal_value(m, decimals, negative);
  return p;
}

using DecimalScanner = const char* (*)(const char*, const char*, double&) noexcept;
// The fastest way this processor has: 16-byte vectors where there are.
extern std::atomic<DecimalScanner> scan_plain_decimal_here;

inline const char* scan_plain_decimal(const char* p, const char* readable, double& out) noexcept {
  return scan_plain_decimal_here.load(std::memory_order_relaxed)(p, readable, out);
}

}  // namespace columns::detail
