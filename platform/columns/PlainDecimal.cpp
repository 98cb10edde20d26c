#include "platform/columns/PlainDecimal.hpp"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define QUILL_COLUMNS_VECTORS 1
#endif

namespace columns::detail {

namespace {

#ifdef QUILL_COLUMNS_VECTORS

#define QUILL_VECTOR_TARGET __attribute__((target("ssse3,sse4.1")))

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
constexpr DigitShuffles shuffles;

// Up to 15 digits with or without a point, in one 16-byte vector: where the
// number ends and its digits' value, with no loop and no byte-by-byte work.
QUILL_VECTOR_TARGET const char* scan_in_vectors(const char* p, const char* readable, double& out) noexcept {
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
