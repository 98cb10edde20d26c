/*
 * Drops the non-finite values, sorts the rest and reads the quartiles from them; fences derived
 * from the quartiles then divide the values between whisker range and outliers.
 */
#include "platform/quillgraph/Quartiles.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace quillgraph {

double quantile_sorted(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) throw std::invalid_argument("a quantile of no values");
  // For {1, 2, 3, 4} and p = 0.25, h is 0.75, so the result lies three quarters of the way from 1
  // to 2: 1.75.
  const double h = static_cast<double>(sorted.size() - 1) * std::clamp(p, 0.0, 1.0);
  const auto j = static_cast<std::size_t>(std::floor(h));
  if (j + 1 >= sorted.size()) return sorted.back();
  // std::lerp does not overflow between values of opposite sign.
  return std::lerp(sorted[j], sorted[j + 1], h - static_cast<double>(j));
}

BoxSummary box_summary(std::vector<double> values) {
  BoxSummary s;
  // NaN has to go before the sort, since it breaks the ordering std::sort requires.
  const auto finite_end = std::partition(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
  s.left_out = static_cast<std::size_t>(values.end() - finite_end);
  values.erase(finite_end, values.end());
  s.count = values.size();
  if (values.empty()) return s;
  std::sort(values.begin(), values.end());
  s.q1 = quantile_sorted(values, 0.25);
  s.median = quantile_sorted(values, 0.5);
  s.q3 = quantile_sorted(values, 0.75);
  // Halved, so that the fences of values near DBL_MAX stay finite.
  const double half_iqr = s.q3 / 2 - s.q1 / 2;
  const double reach = half_iqr * 3;  // 1.5 IQR
  const double low_fence = s.q1 - reach, high_fence = s.q3 + reach;
  // Whiskers start at the box and only widen: for {0, 10, 10, 10}, q1 is 7.5 and 0 is an outlier,
  // so low stays 7.5 instead of ending inside the box at 10.
  s.low = s.q1;
  s.high = s.q3;
  for (double v : values) {
    if (v < low_fence || v > high_fence)
      s.outliers.push_back(v);
    else {
      s.low = std::min(s.low, v);
      s.high = std::max(s.high, v);
    }
  }
  return s;
}

}  // namespace quillgraph
