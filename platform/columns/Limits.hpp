// The limits of each chosen column, for rows given one at a time: a sink for
// the first pass. The values wait in a small batch, a column to a row of it;
// a full batch is measured without a branch a value, in four lanes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/columns/RowParser.hpp"

namespace columns {

class Limits {
 public:
  explicit Limits(std::size_t slots)
      : slots_(slots), batch_(slots <= batched_slots ? slots * batch_rows : 0), spans_(slots) {}

  void operator()(const double* values) noexcept {
    if (slots_ > batched_slots) {  // wide rows: a batch would take much memory for little
      for (std::size_t c = 0; c < slots_; ++c) spans_[c].add(values[c]);
      return;
    }
    double* to = batch_.data() + count_;
    for (std::size_t c = 0; c < slots_; ++c) to[c * batch_rows] = values[c];
    if (++count_ == batch_rows) {
      for (std::size_t c = 0; c < slots_; ++c) add_batch(spans_[c], batch_.data() + c * batch_rows);
      count_ = 0;
    }
  }

  // The limits of all rows given, by slot.
  std::vector<Span> spans() && {
    for (std::size_t c = 0; c < slots_; ++c)
      for (std::size_t i = 0; i < count_; ++i) spans_[c].add(batch_[c * batch_rows + i]);
    count_ = 0;
    return std::move(spans_);
  }

 private:
  static constexpr std::size_t batch_rows = 256, batched_slots = 32;

  // Adds batch_rows values at v. When one is not finite, or the signs mix
  // (the positive limits then differ), one value at a time.
  static void add_batch(Span& s, const double* v) noexcept {
    constexpr double inf = std::numeric_limits<double>::infinity();
    double lo[4] = {inf, inf, inf, inf}, hi[4] = {-inf, -inf, -inf, -inf}, unusual[4] = {0, 0, 0, 0};
#ifdef __SSE2__
    // minpd and maxpd are these comparisons, two values at once.
    __m128d lo0 = _mm_set1_pd(inf), lo1 = lo0, hi0 = _mm_set1_pd(-inf), hi1 = hi0, u0 = _mm_setzero_pd(), u1 = u0;
    for (std::size_t i = 0; i < batch_rows; i += 4) {
      const __m128d x0 = _mm_loadu_pd(v + i), x1 = _mm_loadu_pd(v + i + 2);
      lo0 = _mm_min_pd(x0, lo0);
      lo1 = _mm_min_pd(x1, lo1);
      hi0 = _mm_max_pd(x0, hi0);
      hi1 = _mm_max_pd(x1, hi1);
      u0 = _mm_add_pd(u0, _mm_sub_pd(x0, x0));  // NaN from an infinity or a NaN on
      u1 = _mm_add_pd(u1, _mm_sub_pd(x1, x1));
    }
    _mm_storeu_pd(lo, lo0);
    _mm_storeu_pd(lo + 2, lo1);
    _mm_storeu_pd(hi, hi0);
    _mm_storeu_pd(hi + 2, hi1);
    _mm_storeu_pd(unusual, u0);
    _mm_storeu_pd(unusual + 2, u1);
#else
    for (std::size_t i = 0; i < batch_rows; i += 4)
      for (std::size_t j = 0; j < 4; ++j) {
        const double x = v[i + j];
        lo[j] = x < lo[j] ? x : lo[j];
        hi[j] = x > hi[j] ? x : hi[j];
        unusual[j] += x - x;  // NaN from an infinity or a NaN on
      }
#endif
    const double low = std::min(std::min(lo[0], lo[1]), std::min(lo[2], lo[3]));
    const double high = std::max(std::max(hi[0], hi[1]), std::max(hi[2], hi[3]));
    if (unusual[0] + unusual[1] + unusual[2] + unusual[3] == 0 && (low > 0 || high <= 0)) {
      s.merge(Span{low, high, low > 0 ? low : inf, low > 0 ? high : -inf});
      return;
    }
    for (std::size_t i = 0; i < batch_rows; ++i) s.add(v[i]);
  }

  std::size_t slots_, count_ = 0;
  std::vector<double> batch_;
  std::vector<Span> spans_;
};

}  // namespace columns
