// Histograms: the values of x counted in bins, one bar a bin, each bin's
// edges beside it and its count at the bar's end.
//
//   std::cout << histogram(x) << '\n';                      // bins by Sturges' rule
//   histogram(x, {{"nbins", 20}, {"normalize", "density"_sym}});
//   histogram(x, {{"edges", std::vector<double>{0, 1, 5, 10}}, {"closed", "right"_sym}});
//
// Options besides the plot's own:
//   nbins       bins of equal width from the least to the greatest value
//   edges       the bin edges, increasing (instead of nbins)
//   closed      left (default; [a, b)) or right ((a, b]); the outer edges are inclusive
//   vertical    bars standing up, the bins along the x axis (default false)
//   normalize   counts (default), probability (count / total) or density
//               (probability / bin width)
//   cumulative  each bar the sum of it and those before it (default false)
//   xscale, yscale  log10 on the counts' axis draws the bars on a log scale;
//               on the values' axis, the bins are of equal width in log10
//               of the values, and values that are not positive are left out
//   color       the bars' color
// Without nbins or edges, Sturges' rule (ceil(log2 n) + 1 bins) with the
// width rounded to 1, 2 or 5 times a power of ten. NaN and infinite values,
// and values outside given edges, are left out and counted in a note under
// the plot. A horizontal histogram has one row a bin.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>  // with libstdc++, the range concepts without the views of <ranges>
#include <string_view>
#include <vector>

#include "contract/Concepts.hpp"
#include "contract/KeywordSet.hpp"
#include "contract/LogCall.hpp"
#include "platform/quillgraph/Bins.hpp"
#include "platform/quillgraph/Draw.hpp"
#include "platform/quillgraph/NewPlot.hpp"
#include "platform/quillgraph/Output.hpp"
#include "platform/quillgraph/Plot.hpp"

namespace quillgraph {

enum class Normalize { counts, probability, density };

namespace detail {

struct HistogramOptions {
  std::optional<std::int64_t> nbins;
  std::optional<std::vector<double>> edges;
  Closed closed = Closed::left;
  bool vertical = false, cumulative = false;
  Normalize normalize = Normalize::counts;
  NewPlotOptions plot;
  bool height_given = false;
  // The values' axis on a log scale (yscale of a horizontal histogram,
  // xscale of a vertical one): bins of equal width in log10 of the values.
  bool log_values = false;
};

// Reads and checks every option of `kw` for `operation`.
HistogramOptions histogram_options(const KeywordSet& kw, std::string_view operation);

// The edges of the bins for data of this extent and count of finite values;
// `capped` is set to the bins asked for when they were more than max_bins.
std::vector<double> histogram_edges(const HistogramOptions& o, const Extent& data, std::size_t finite,
                                    std::optional<std::int64_t>& capped);

// The plot of counted bins.
Plot<Canvas> histogram_plot(const BinCounter& bins, const HistogramOptions& o, std::optional<std::int64_t> capped);

// Calls sink(values, n) on consecutive pieces of x as doubles.
template <class X, class Sink>
void for_each_value_piece(const X& xs, Sink&& sink) {
  const auto n = static_cast<std::size_t>(std::ranges::size(xs));
  if constexpr (contiguous_doubles<X>) {
    sink(std::ranges::data(xs), n);
  } else {
    double piece[piece_size];
    auto it = std::ranges::begin(xs);
    for (std::size_t done = 0; done < n;) {
      const std::size_t m = std::min(piece_size, n - done);
      for (std::size_t i = 0; i < m; ++i, ++it) piece[i] = static_cast<double>(*it);
      sink(piece, m);
      done += m;
    }
  }
}

template <class X>
Plot<Canvas> histogram_of(const X& xs, const KeywordSet& kw, std::string_view operation) {
  const HistogramOptions o = histogram_options(kw, operation);
  Extent data;
  std::size_t finite = 0;
  if (!o.edges) {
    data = extent_of(xs, o.log_values ? Scale::log10 : Scale::linear);
    if (!o.nbins && !data.empty())
      for_each_value_piece(xs, [&](const double* v, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) finite += v[i] - v[i] == 0 && (!o.log_values || v[i] > 0);
      });
  }
  std::optional<std::int64_t> capped;
  BinCounter bins(histogram_edges(o, data, finite, capped), o.closed);
  for_each_value_piece(xs, [&](const double* v, std::size_t n) { bins.add(v, n); });
  return histogram_plot(bins, o, capped);
}

}  // namespace detail

template <real_vector X>
Plot<Canvas> histogram(const X& xs) {
  log_call("histogram", xs);
  return detail::histogram_of(xs, KeywordSet{}, "histogram");
}
template <real_vector X>
Plot<Canvas> histogram(const X& xs, const KeywordSet& kw) {
  log_call_with("histogram", kw, xs);
  return detail::histogram_of(xs, kw, "histogram");
}

}  // namespace quillgraph
