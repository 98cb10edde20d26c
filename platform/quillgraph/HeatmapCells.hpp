// The cells a heatmap shows of a matrix: each the mean of the values it
// covers, NaN and infinities left out (a cell with none is NaN). A matrix
// smaller than the cells has each value repeated over the cells it covers.
// Memory follows the cells, not the matrix.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/quillgraph/LightMath.hpp"

namespace quillgraph::detail {

struct HeatmapCells {
  std::size_t columns = 0, rows = 0;  // rows of cells, in the matrix's order
  std::vector<double> values;         // row-major
};

// The first input index of output cell i of n over m inputs. The cells are
// a plot's (n below 2^16) and the inputs held in memory (m below 2^48), so
// i * m stays within 64 bits.
inline std::size_t cell_start(std::size_t i, std::size_t n, std::size_t m) noexcept { return i * m / n; }

// `data` is rows x cols, row-major; out_rows, out_cols at least 1.
template <class T>
HeatmapCells reduce_matrix(const T* data, std::size_t rows, std::size_t cols, std::size_t out_rows,
                           std::size_t out_cols) {
  HeatmapCells out{out_cols, out_rows, std::vector<double>(out_rows * out_cols, 0.0)};
  std::vector<std::uint64_t> counts(out_rows * out_cols, 0);
  std::vector<std::size_t> from(out_cols + 1);
  for (std::size_t j = 0; j <= out_cols; ++j) from[j] = cell_start(j, out_cols, cols);
  // The input columns of output column j: [first(j), last(j)), never empty.
  const auto first = [&](std::size_t j) { return std::min(from[j], cols - 1); };
  const auto last = [&](std::size_t j) { return std::max(from[j + 1], first(j) + 1); };

  for (std::size_t i = 0; i < out_rows; ++i) {
    const std::size_t r0 = std::min(cell_start(i, out_rows, rows), rows - 1);
    const std::size_t r1 = std::max(cell_start(i + 1, out_rows, rows), r0 + 1);
    double* sums = out.values.data() + i * out_cols;
    std::uint64_t* n = counts.data() + i * out_cols;
    for (std::size_t r = r0; r < r1; ++r) {
      const T* row = data + r * cols;
      for (std::size_t j = 0; j < out_cols; ++j) {
        // Four running sums, so that each add need not wait for the one before.
        double s[4] = {0, 0, 0, 0};
        std::uint64_t k[4] = {0, 0, 0, 0};
        std::size_t c = first(j);
        const std::size_t end = last(j);
        for (; c + 4 <= end; c += 4)
          for (unsigned q = 0; q < 4; ++q) {
            const auto v = static_cast<double>(row[c + q]);
            const bool finite = v - v == 0;
            s[q] += finite ? v : 0.0;
            k[q] += finite;
          }
        for (; c < end; ++c) {
          const auto v = static_cast<double>(row[c]);
          const bool finite = v - v == 0;
          s[0] += finite ? v : 0.0;
          k[0] += finite;
        }
        sums[j] += (s[0] + s[1]) + (s[2] + s[3]);
        n[j] += k[0] + k[1] + k[2] + k[3];
      }
    }
    for (std::size_t j = 0; j < out_cols; ++j) {
      if (n[j] == 0) {
        sums[j] = quiet_nan();
        continue;
      }
      const auto count = static_cast<double>(n[j]);
      double mean = sums[j] / count;
      if (!is_finite(mean)) {
        // The sum left the doubles (values near ±DBL_MAX): add the values
        // divided by their count instead, which stays within them.
        mean = 0;
        for (std::size_t r = r0; r < r1; ++r)
          for (std::size_t c = first(j); c < last(j); ++c) {
            const auto v = static_cast<double>(data[r * cols + c]);
            if (is_finite(v)) mean += v / count;
          }
      }
      sums[j] = mean;
    }
  }
  return out;
}

}  // namespace quillgraph::detail
