// Bins of a histogram: their edges, and the count of values in each.
//
// Bin i holds the values from edges[i] to edges[i + 1], closed on the left
// (edges[i] <= v < edges[i + 1]) or on the right; the outer edges are both
// inclusive, so the last bin holds the largest value (closed left) and the
// first the smallest (closed right), as numpy and matplotlib count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quillgraph {

enum class Closed { left, right };

// The most bins a histogram keeps: the most rows a plot has.
inline constexpr std::size_t max_bins = 4096;

// Edges by Sturges' rule, ceil(log2 n) + 1 bins over [lo, hi], widened to
// a round bin width (1, 2 or 5 times a power of ten) and edges at multiples
// of it. Constant data (lo == hi) gets one bin around the value.
std::vector<double> sturges_edges(double lo, double hi, std::size_t n);

// `count` bins of equal width from lo to hi exactly, as numpy's
// histogram(x, bins=count, range=(lo, hi)); lo == hi widens as above.
// Computed without overflow for any finite limits, -DBL_MAX to DBL_MAX.
std::vector<double> even_edges(double lo, double hi, std::size_t count);

// Throws, naming the option, unless the edges are finite and increasing and
// at least two.
void check_edges(const std::vector<double>& edges);

class BinCounter {
 public:
  BinCounter(std::vector<double> edges, Closed closed);

  // Counts n values; NaN and infinities are counted as left out, and so are
  // values beyond the outer edges.
  void add(const double* values, std::size_t n) noexcept;

  const std::vector<double>& edges() const noexcept { return edges_; }
  const std::vector<std::uint64_t>& counts() const noexcept { return counts_; }
  std::uint64_t not_finite() const noexcept { return not_finite_; }
  std::uint64_t outside() const noexcept { return outside_; }
  Closed closed() const noexcept { return closed_; }

 private:
  std::size_t bin_of(double v) const noexcept;  // counts().size() when outside

  std::vector<double> edges_;
  std::vector<std::uint64_t> counts_;
  Closed closed_;
  bool even_ = false;    // equal widths: the bin found by a product
  double origin_ = 0, per_bin_ = 0;  // (v / 2 - origin) * per_bin ~ bin, halved against overflow
  std::uint64_t not_finite_ = 0, outside_ = 0;
};

// The labels of the bins: "[0, 5)" ... "[45, 50]" (closed left), with as many
// digits as it takes to tell neighbouring edges apart.
std::vector<std::string> bin_labels(const std::vector<double>& edges, Closed closed, bool unicode_exponent);

}  // namespace quillgraph
