#include "platform/columns/PlainDecimal.hpp"

#include "platform/columns/PlainDecimalVectors.hpp"

namespace columns::detail {

namespace {

#ifdef QUILL_COLUMNS_VECTORS

const char* choose(const char* p, const char* readable, double& out) noexcept {
  const DecimalScanner best = vector_decimals() ? scan_in_vectors : scan_plain_decimal_in_words;
  scan_plain_decimal_here.store(best, std::memory_order_relaxed);
  return best(p, readable, out);
}

#else

const char* choose(const char* p, const char* readable, double& out) noexcept {
  return scan_plain_decimal_in_words(p, readable, out);
}

#endif

}  // namespace

bool vector_decimals() noexcept {
#ifdef QUILL_COLUMNS_VECTORS
  static const bool have = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("sse4.1");
  }();
  return have;
#else
  return false;
#endif
}

// Chosen at the first number read: no order of initialisation to mind.
std::atomic<DecimalScanner> scan_plain_decimal_here{choose};

}  // namespace columns::detail
