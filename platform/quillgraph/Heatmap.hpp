// heatmap: a matrix of numbers as colored cells, with a color bar.
//
//   colors::Array<double, 2> m({rows, cols}, 0.0);
//   std::cout << heatmap(m, {{"colormap", "magma"_sym}, {"zlim", {0, 1}}}) << '\n';
//   heatmap(values, rows, cols);   // a row-major sequence and its extents
//
// Options, besides the plot's own (title, labels, width, height, xlim, ylim,
// border, margin, padding, xticks, yticks, ...):
//   colormap  :viridis (default, KEYWORDS.colormap), :magma, :inferno, :plasma, :cividis
//   colorbar  whether the color bar is shown (true)
//   zlim      the values of the map's two ends, {low, high}; from the data if not given
//   xfact, yfact  the axis units of one column, one row (1)
// A matrix larger than the plot is reduced: each cell shows the mean of the
// values it covers, NaN and infinities left out. The axes run over the
// matrix's indices, column 0 at the left and row 0 at the bottom.
#pragma once

#include <cstddef>
#include <optional>
#include <span>  // with libstdc++, the range concepts without the views of <ranges>
#include <utility>

#include "contract/Concepts.hpp"
#include "contract/KeywordSet.hpp"
#include "platform/colors/Array.hpp"
#include "platform/quillgraph/HeatmapCells.hpp"
#include "platform/quillgraph/HeatmapGraphics.hpp"
#include "platform/quillgraph/Plot.hpp"

namespace quillgraph {

namespace detail {

// The cells of the matrix for out_rows x out_cols: a reference to the
// caller's function, valid during the call it is passed to.
class HeatmapReduce {
 public:
  template <class F>
  HeatmapReduce(const F& f) noexcept : f_(&f), call_(&call<F>) {}  // NOLINT(google-explicit-constructor)
  HeatmapCells operator()(std::size_t out_rows, std::size_t out_cols) const { return call_(f_, out_rows, out_cols); }

 private:
  template <class F>
  static HeatmapCells call(const void* f, std::size_t out_rows, std::size_t out_cols) {
    return (*static_cast<const F*>(f))(out_rows, out_cols);
  }
  const void* f_;
  HeatmapCells (*call_)(const void*, std::size_t, std::size_t);
};

// Reads the options, sizes the plot, reduces the matrix once and builds the plot.
Plot<HeatmapGraphics> heatmap_plot(std::size_t rows, std::size_t cols, const KeywordSet& kw,
                                   const HeatmapReduce& reduce);

// Throws unless `size` values are a rows x cols matrix.
void check_matrix_extents(std::size_t size, std::size_t rows, std::size_t cols);

}  // namespace detail

template <real T>
Plot<HeatmapGraphics> heatmap(const colors::Array<T, 2>& matrix, const KeywordSet& kw = {}) {
  const std::size_t rows = matrix.extent(0), cols = matrix.extent(1);
  return detail::heatmap_plot(rows, cols, kw, [&](std::size_t r, std::size_t c) {
    return detail::reduce_matrix(matrix.data(), rows, cols, r, c);
  });
}

template <std::ranges::contiguous_range R>
  requires real<std::ranges::range_value_t<R>>
Plot<HeatmapGraphics> heatmap(const R& values, std::size_t rows, std::size_t cols, const KeywordSet& kw = {}) {
  detail::check_matrix_extents(static_cast<std::size_t>(std::ranges::size(values)), rows, cols);
  const auto* data = std::ranges::data(values);
  return detail::heatmap_plot(rows, cols, kw, [&](std::size_t r, std::size_t c) {
    return detail::reduce_matrix(data, rows, cols, r, c);
  });
}

}  // namespace quillgraph
