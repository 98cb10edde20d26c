// Plain decimals of up to 15 digits read in one 16-byte vector, for code
// built for processors with SSSE3 and SSE4.1 (QUILL_VECTOR_TARGET): where
// such code is inlined, the reading of a line needs no call a number.
#pragma once

#include <bit>

#include "platform/columns/PlainDecimal.hpp"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define QUILL_COLUMNS_VECTORS 1
#define QUILL_VECTOR_TARGET __attribute__((target("ssse3,sse4.1")))

namespace columns::detail {

// For each place of the point (or of the end, without one) and each end of
// a number, the shuffle that takes its digits out of 16 bytes to the end of
// 16 bytes, the point left out and zeros before them.
struct DigitShuffles {
  alignas(16) signed char at[16][16][16];
  constexpr DigitShuffles() : at{} {
    for (int point = 0; point < 16; ++point)
      for (int stop = 0; stop < 16; ++stop) {
        const int decimals = stop > point ? stop - point - 1 : 0;
        const int digits = stop > point ? stop - 1 : point;
        for (int j = 0; j < 16; ++j) {
          const int k = 15 - j;  // digits from the last
          const int from = k < decimals ? stop - 1 - k : k < digits ? point - 1 - (k - decimals) : -1;
          at[point][stop][j] = static_cast<signed char>(from >= 0 ? from : -128);
        }
      }
  }
};
inline constexpr DigitShuffles shuffles;

// Up to 15 digits with or without a point, in one 16-byte vector: where the
// number ends and its digits' value, with no loop and no byte-by-byte work.
QUILL_VECTOR_TARGET inline const char* scan_in_vectors(const char* p, const char* readable, double& out) noexcept {
  if (readable - p < 17) return scan_plain_decimal_in_words(p, readable, out);
  const bool negative = *p == '-';
  const char* const start = p + negative;
  const __m128i d = _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(start)), _mm_set1_epi8('0'));
  const __m128i is_digit = _mm_cmpeq_epi8(_mm_min_epu8(d, _mm_set1_epi8(9)), d);
  const unsigned others = (~static_cast<unsigned>(_mm_movemask_epi8(is_digit)) & 0xFFFFu) | 0x10000u;
  const unsigned point = static_cast<unsigned>(std::countr_zero(others));
  if (point == 16) return scan_plain_decimal_in_words(p, readable, out);
  unsigned stop = point, decimals = 0;
  if (start[point] == '.') {
    stop = static_cast<unsigned>(std::countr_zero(others & ~((2u << point) - 1)));
    if (stop == 16) return scan_plain_decimal_in_words(p, readable, out);
    decimals = stop - point - 1;
  }
  if (stop - (stop != point) == 0) return nullptr;  // no digit: "", "."
  __m128i v = _mm_shuffle_epi8(d, _mm_load_si128(reinterpret_cast<const __m128i*>(shuffles.at[point][stop])));
  // Pairs, fours, eights of digits.
  v = _mm_maddubs_epi16(v, _mm_setr_epi8(10, 1, 10, 1, 10, 1, 10, 1, 10, 1, 10, 1, 10, 1, 10, 1));
  v = _mm_madd_epi16(v, _mm_setr_epi16(100, 1, 100, 1, 100, 1, 100, 1));
  v = _mm_packus_epi32(v, v);
  v = _mm_madd_epi16(v, _mm_setr_epi16(10000, 1, 10000, 1, 10000, 1, 10000, 1));
  const std::uint64_t m = static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_cvtsi128_si32(v))) * 100000000u +
                          static_cast<std::uint32_t>(_mm_extract_epi32(v, 1));
  out = decimal_value(m, decimals, negative);
  return start + stop;
}

// A line of two plain decimals and its end, "a<sep>b\n", of at most 32
// bytes with 32 readable at p: both values and where the next line starts,
// or nullptr for any other line. The line's end is found in one vector,
// before either number is read: the next line need not wait for them.
QUILL_VECTOR_TARGET inline const char* scan_line_of_two(const char* p, const char* readable, char sep, char other_sep,
                                                        double& a, double& b) noexcept {
  if (readable - p < 32) return nullptr;
  const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
  const auto mask = [&](char c) {
    const __m128i v = _mm_set1_epi8(c);
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(lo, v))) |
           static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(hi, v))) << 16;
  };
  const unsigned ends = mask('\n'), seps = mask(sep) | mask(other_sep);
  if (ends == 0 || seps == 0) return nullptr;
  const unsigned end = static_cast<unsigned>(std::countr_zero(ends)), mid = static_cast<unsigned>(std::countr_zero(seps));
  if (mid >= end) return nullptr;
  // Each number must fill its field exactly.
  if (scan_in_vectors(p, readable, a) != p + mid || scan_in_vectors(p + mid + 1, readable, b) != p + end) return nullptr;
  return p + end + 1;
}

// The same as a type, for the readers of lines built for these processors.
struct VectorDecimal {
  QUILL_VECTOR_TARGET const char* operator()(const char* p, const char* readable, double& out) const noexcept {
    return scan_in_vectors(p, readable, out);
  }
  QUILL_VECTOR_TARGET static const char* line_of_two(const char* p, const char* readable, char sep, char other_sep,
                                                     double& a, double& b) noexcept {
    return scan_line_of_two(p, readable, sep, other_sep, a, b);
  }
};

}  // namespace columns::detail

#endif
