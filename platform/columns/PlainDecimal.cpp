#include "platform/columns/PlainDecimal.hpp"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define QUILL_COLUMNS_VECTORS 1
#endif

namespace columns::detail {

namespace {

#ifdef QUILL_COLUMNS_VECTORS

#define QUILL_VECTOR_TARGET __attribute__((target("ssse3,sse4.1")))

// For each end of a number (1..16), the shuffle that moves bytes [0, end)
// to the end of 16 bytes, zeros before them.
struct Alignments {
  alignas(16) signed char at[17][16];
  constexpr Alignments() : at{} {
    for (int end = 0; end <= 16; ++end)
      for (int j = 0; j < 16; ++j) at[end][j] = static_cast<signed char>(j - (16 - end) >= 0 ? j - (16 - end) : -128);
  }
};
constexpr Alignments alignments;

// Up to 15 digits with or without a point, in one 16-byte vector: where the
// number ends and its digits' value, with no loop and no byte-by-byte work.
QUILL_VECTOR_TARGET const char* scan_in_vectors(const char* p, const char* readable, double& out) noexcept {
  if (readable - p < 17) return scan_plain_decimal_in_words(p, readable, out);
  const bool negative = *p == '-';
  const __m128i text = _mm_blendv_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
                                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1)),
                                       _mm_set1_epi8(static_cast<char>(-static_cast<int>(negative))));
  const __m128i d = _mm_sub_epi8(text, _mm_set1_epi8('0'));
  const __m128i is_digit = _mm_cmpeq_epi8(_mm_min_epu8(d, _mm_set1_epi8(9)), d);
  const unsigned others = (~static_cast<unsigned>(_mm_movemask_epi8(is_digit)) & 0xFFFFu) | 0x10000u;
  const unsigned point = static_cast<unsigned>(std::countr_zero(others));
  if (point == 16) return scan_plain_decimal_in_words(p, readable, out);
  const char* const start = p + negative;
  unsigned stop = point, decimals = 0;
  if (start[point] == '.') {
    stop = static_cast<unsigned>(std::countr_zero(others & ~((2u << point) - 1)));
    if (stop == 16) return scan_plain_decimal_in_words(p, readable, out);
    decimals = stop - point - 1;
  }
  const unsigned digits = stop - (stop != point);
  if (digits == 0) return nullptr;
  // The digits at the end of 16 bytes, the point taken out, zeros before them.
  const __m128i index = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  const __m128i aligned = _mm_shuffle_epi8(d, _mm_load_si128(reinterpret_cast<const __m128i*>(alignments.at[stop])));
  const __m128i before_point = _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(16 - decimals)), index);
  __m128i v = stop == point ? aligned : _mm_blendv_epi8(aligned, _mm_slli_si128(aligned, 1), before_point);
  v = _mm_and_si128(v, _mm_cmpgt_epi8(index, _mm_set1_epi8(static_cast<char>(15 - digits))));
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

const char* choose(const char* p, const char* readable, double& out) noexcept {
  __builtin_cpu_init();
  const DecimalScanner best = __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("sse4.1")
                                  ? scan_in_vectors
                                  : scan_plain_decimal_in_words;
  scan_plain_decimal_here.store(best, std::memory_order_relaxed);
  return best(p, readable, out);
}

#else

const char* choose(const char* p, const char* readable, double& out) noexcept {
  return scan_plain_decimal_in_words(p, readable, out);
}

#endif

}  // namespace

// Chosen at the first number read: no order of initialisation to mind.
std::atomic<DecimalScanner> scan_plain_decimal_here{choose};

}  // namespace columns::detail
