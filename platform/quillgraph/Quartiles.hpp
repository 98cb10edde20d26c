// Quartiles and the five-number summary of a sample, for box plots.
//
// Quantiles by Hyndman and Fan's type 7: the order statistic at (n - 1) p,
// interpolated linearly between neighbours (R's default, numpy's `linear`,
// a spreadsheet's QUARTILE.INC). Whiskers reach the most extreme values
// within 1.5 IQR of the box (Tukey); values beyond them are outliers.
#pragma once

#include <cstddef>
#include <vector>

namespace quillgraph {

// The p-quantile (0 <= p <= 1) of sorted, finite values; there must be one.
double quantile_sorted(const std::vector<double>& sorted, double p);

struct BoxSummary {
  std::size_t count = 0;      // finite values summarised
  std::size_t left_out = 0;   // NaN and infinities
  double q1 = 0, median = 0, q3 = 0;
  double low = 0, high = 0;   // whisker ends: extreme values within 1.5 IQR
  std::vector<double> outliers;  // the values beyond the whiskers, in increasing order
};

// The summary of the finite values of a sample (count 0 when there are none).
BoxSummary box_summary(std::vector<double> values);

}  // namespace quillgraph
