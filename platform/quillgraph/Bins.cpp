#include "platform/quillgraph/Bins.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "platform/quillgraph/NumberFormat.hpp"
#include "platform/quillgraph/PlotFrame.hpp"
#include "platform/quillgraph/Text.hpp"

namespace quillgraph {

namespace {

constexpr double huge = std::numeric_limits<double>::max();

// The single bin around a constant value: the axis a plot would give it.
std::vector<double> around(double v) {
  Extent e;
  e.add(v, Scale::linear);
  const Axis a = axis_for(e, Scale::linear);
  return {a.min, a.max};
}

// The round width of 1, 2 or 5 times a power of ten at or above w.
double round_width(double w) {
  const double p = std::pow(10.0, std::floor(std::log10(w)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (m * p >= w * (1 - 1e-12)) return m * p;
  return 10 * p;
}

}  // namespace

std::vector<double> sturges_edges(double lo, double hi, std::size_t n) {
  if (!(lo < hi)) return around(lo);
  const auto bins = static_cast<double>(std::ceil(std::log2(static_cast<double>(std::max<std::size_t>(n, 1)))) + 1);
  // Halved, so that the span of -DBL_MAX to DBL_MAX stays finite.
  const double half_span = hi / 2 - lo / 2;
  const double width = round_width(half_span / bins * 2);
  if (!std::isfinite(width) || !(width > 0)) return even_edges(lo, hi, static_cast<std::size_t>(bins));
  // Slack so that 0.4 / 0.1 still counts as 4 widths; then the edges are
  // widened again if that left a value out.
  double first = std::floor(lo / width + 1e-9), last = std::ceil(hi / width - 1e-9);
  if (first * width > lo) --first;
  if (last * width < hi) ++last;
  if (!(last - first <= static_cast<double>(max_bins)) || !std::isfinite(first * width) ||
      !std::isfinite(last * width))
    return even_edges(lo, hi, static_cast<std::size_t>(bins));
  std::vector<double> edges;
  for (double k = first; k <= last; ++k) edges.push_back(k * width);
  if (edges.size() < 2) edges.push_back((last + 1) * width);
  // The value v sits on the last edge only when it is a multiple of the
  // width; it counts in the last bin then, which the outer edge includes.
  return edges;
}

std::vector<double> even_edges(double lo, double hi, std::size_t count) {
  if (!(lo < hi)) {
    const std::vector<double> one = around(lo);
    lo = one[0];
    hi = one[1];
  }
  count = std::max<std::size_t>(count, 1);
  std::vector<double> edges(count + 1);
  for (std::size_t i = 0; i <= count; ++i)
    edges[i] = std::lerp(lo, hi, static_cast<double>(i) / static_cast<double>(count));
  edges.front() = lo;
  edges.back() = hi;
  // Neighbours too close for doubles to tell apart would make empty bins of
  // no width; keep them increasing.
  for (std::size_t i = 1; i <= count; ++i)
    if (!(edges[i] > edges[i - 1])) edges[i] = std::nextafter(edges[i - 1], huge);
  if (!(edges.back() <= hi)) {
    // Fewer bins than asked fit between lo and hi: as many as there are doubles.
    while (edges.size() > 2 && edges[edges.size() - 2] >= hi) edges.pop_back();
    edges.back() = hi;
  }
  return edges;
}

void check_edges(const std::vector<double>& edges) {
  if (edges.size() < 2)
    throw std::invalid_argument("option 'edges' needs at least two edges, got " + std::to_string(edges.size()));
  if (edges.size() - 1 > max_bins)
    throw std::invalid_argument("option 'edges' gives " + std::to_string(edges.size() - 1) +
                                " bins; a histogram has at most " + std::to_string(max_bins));
  for (std::size_t i = 0; i < edges.size(); ++i) {
    if (!std::isfinite(edges[i]))
      throw std::invalid_argument("option 'edges' needs finite edges, got " + format_number(edges[i], false, 17) +
                                  " at position " + std::to_string(i + 1));
    if (i > 0 && !(edges[i] > edges[i - 1]))
      throw std::invalid_argument("option 'edges' needs increasing edges, got " +
                                  format_number(edges[i - 1], false, 17) + " then " +
                                  format_number(edges[i], false, 17));
  }
}

BinCounter::BinCounter(std::vector<double> edges, Closed closed)
    : edges_(std::move(edges)), counts_(edges_.empty() ? 0 : edges_.size() - 1), closed_(closed) {
  const std::size_t n = counts_.size();
  if (n == 0) return;
  const double lo = edges_.front(), hi = edges_.back();
  const double half_span = hi / 2 - lo / 2;
  // Equal widths, to the rounding of the edges: then a product finds the
  // bin, and a comparison with the edges next to it settles it exactly.
  even_ = n > 0 && half_span > 0 && std::isfinite(half_span);
  for (std::size_t i = 0; even_ && i <= n; ++i) {
    const double expected = std::lerp(lo, hi, static_cast<double>(i) / static_cast<double>(n));
    even_ = std::abs(edges_[i] - expected) <= std::abs(half_span) * 1e-9;
  }
  if (even_) {
    origin_ = lo / 2;
    per_bin_ = static_cast<double>(n) / half_span;
    even_ = std::isfinite(per_bin_);
  }
}

std::size_t BinCounter::bin_of(double v) const noexcept {
  const std::size_t n = counts_.size();
  const double lo = edges_.front(), hi = edges_.back();
  if (!(v >= lo && v <= hi)) return n;
  std::size_t i;
  if (even_) {
    // NaN (from a span of denormals) compares false and goes to bin 0.
    const double t = std::min((v / 2 - origin_) * per_bin_, static_cast<double>(n - 1));
    i = t > 0 ? static_cast<std::size_t>(t) : 0;
    // The edges decide, not the product's rounding.
    if (closed_ == Closed::left) {
      while (i > 0 && v < edges_[i]) --i;
      while (i + 1 < n && v >= edges_[i + 1]) ++i;
    } else {
      while (i > 0 && v <= edges_[i]) --i;
      while (i + 1 < n && v > edges_[i + 1]) ++i;
    }
    return i;
  }
  if (closed_ == Closed::left) {
    // The last edge at or below v; v == hi falls in the last bin.
    i = static_cast<std::size_t>(std::upper_bound(edges_.begin(), edges_.end(), v) - edges_.begin());
    return std::min(i - 1, n - 1);
  }
  // The first edge at or above v; v == lo falls in the first bin.
  i = static_cast<std::size_t>(std::lower_bound(edges_.begin(), edges_.end(), v) - edges_.begin());
  return i == 0 ? 0 : i - 1;
}

void BinCounter::add(const double* values, std::size_t count) noexcept {
  const std::size_t n = counts_.size();
  std::uint64_t* counts = counts_.data();
  if (n == 0) {
    for (std::size_t k = 0; k < count; ++k) ++(values[k] - values[k] == 0 ? outside_ : not_finite_);
    return;
  }
  for (std::size_t k = 0; k < count; ++k) {
    const double v = values[k];
    if (!(v - v == 0)) {
      ++not_finite_;
      continue;
    }
    const std::size_t i = bin_of(v);
    if (i == n)
      ++outside_;
    else
      ++counts[i];
  }
}

std::vector<std::string> bin_labels(const std::vector<double>& edges, Closed closed, bool unicode_exponent) {
  // As many digits as it takes for each edge to read within a thousandth of
  // the bins beside it, and neighbours to read apart.
  std::vector<std::string> text(edges.size());
  int digits = 4;
  for (; digits < 17; ++digits) {
    bool close = true;
    for (std::size_t i = 0; i < edges.size() && close; ++i) {
      const std::string plain = format_number(edges[i], false, digits);
      double back = std::strtod(plain.c_str(), nullptr);
      if (std::isinf(back)) back = std::copysign(huge, back);  // 1.798e308 reads as DBL_MAX
      double width = std::numeric_limits<double>::infinity();
      if (i > 0) width = std::min(width, edges[i] / 2 - edges[i - 1] / 2);
      if (i + 1 < edges.size()) width = std::min(width, edges[i + 1] / 2 - edges[i] / 2);
      close = std::abs(back / 2 - edges[i] / 2) <= width * 1e-3;
    }
    if (close) break;
  }
  for (std::size_t i = 0; i < edges.size(); ++i) text[i] = format_number(edges[i], unicode_exponent, digits);
  std::size_t left_width = 0, right_width = 0;
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    left_width = std::max(left_width, display_width(text[i]));
    right_width = std::max(right_width, display_width(text[i + 1]));
  }
  std::vector<std::string> labels;
  const std::size_t n = edges.size() - 1;
  for (std::size_t i = 0; i < n; ++i) {
    const bool low_in = closed == Closed::left || i == 0;
    const bool high_in = closed == Closed::right || i + 1 == n;
    // Built by appending: g++ 12 warns falsely (-Wrestrict) about a chain of +.
    std::string label(low_in ? "[" : "(");
    label.append(pad(text[i], left_width, Align::right)).append(", ");
    label.append(pad(text[i + 1], right_width, Align::right)).append(high_in ? "]" : ")");
    labels.push_back(std::move(label));
  }
  return labels;
}

}  // namespace quillgraph
