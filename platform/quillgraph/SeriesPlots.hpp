// The data forms shared by lineplot and scatterplot, which differ only in the
// kind of series they draw: QUILLGRAPH_SERIES_PLOTS(lineplot, SeriesKind::line)
// declares, in namespace quillgraph, the new-plot forms (x and y values, y
// values alone, each also in braces) and the form that adds a series to a
// canvas plot (`lineplot!`), each without options and with a keyword set.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>  // with libstdc++, the range concepts without the views of <ranges>

#include "contract/Concepts.hpp"
#include "contract/IndexIterator.hpp"
#include "contract/LogCall.hpp"
#include "platform/quillgraph/Draw.hpp"
#include "platform/quillgraph/Plot.hpp"

namespace quillgraph::detail {
// The positions 1, 2, ..., n as x values for data given as y values only.
class Positions {
 public:
  using iterator = IndexIterator<Positions>;
  // Elements may be read from several threads at once, since operator[] works from the index and
  // the stored count alone and writes nothing.
  static constexpr bool reads_from_threads = true;
  // Explicit, so that a plain count does not silently turn into a sequence of x values.
  explicit Positions(std::size_t n) noexcept : n_(n) {}
  // Index 0 gives 1.0 and index n - 1 gives n. The sum is made in integers and converted
  // afterwards, which is exact up to 2^53. The index is not checked against size().
  double operator[](std::size_t i) const noexcept { return static_cast<double>(i + 1); }
  std::size_t size() const noexcept { return n_; }
  // An iterator is made from this object's address, so the Positions must outlive it. The
  // temporary that the plot functions below pass on lives until their call to new_series_plot has
  // returned.
  iterator begin() const noexcept { return {this, 0}; }
  // One past the last index. For n = 0 it has the same index as begin(), so empty data gives an
  // empty range.
  iterator end() const noexcept { return {this, n_}; }

 private:
  // The count is the only state: the x values of a million points take no more memory than those
  // of two.
  std::size_t n_;
};
// The forms with y values alone call this with the size of ys, so x and y have equal lengths there
// without a further check.
inline Positions positions(std::size_t n) noexcept { return Positions(n); }
}  // namespace quillgraph::detail

// The log call comes first in each form, so a call that later fails on its data or options has
// been logged already. Forms without options pass an empty keyword set down the same path. In the
// adding forms #fn "!" joins two literals, giving "lineplot!" for the log and the operation name,
// and C keeps the plot's own canvas type in the result. Those forms take x and y values together;
// y values alone only start a new plot. Comments inside the macro must be block comments: a line
// comment would run on across the joined lines and swallow the rest.
#define QUILLGRAPH_SERIES_PLOTS(fn, kind)                                                                      \
  template <real_vector X, real_vector Y>                                                                      \
  Plot<Canvas> fn(const X& xs, const Y& ys) {                                                                  \
    log_call(#fn, xs, ys);                                                                                     \
    return detail::new_series_plot(xs, ys, {}, kind, #fn);                                                     \
  }                                                                                                            \
  template <real_vector X, real_vector Y>                                                                      \
  Plot<Canvas> fn(const X& xs, const Y& ys, const KeywordSet& kw) {                                            \
    log_call_with(#fn, kw, xs, ys);                                                                            \
    return detail::new_series_plot(xs, ys, kw, kind, #fn);                                                     \
  }                                                                                                            \
  template <real_vector Y>                                                                                     \
  Plot<Canvas> fn(const Y& ys) {                                                                               \
    log_call(#fn, ys);                                                                                         \
    return detail::new_series_plot(detail::positions(std::ranges::size(ys)), ys, {}, kind, #fn);               \
  }                                                                                                            \
  template <real_vector Y>                                                                                     \
  Plot<Canvas> fn(const Y& ys, const KeywordSet& kw) {                                                         \
    log_call_with(#fn, kw, ys);                                                                                \
    return detail::new_series_plot(detail::positions(std::ranges::size(ys)), ys, kw, kind, #fn);               \
  }                                                                                                            \
  /* In braces, defined once in SeriesPlots.cpp: fn({0.0, 1.0}, {2.0, 3.0}), and  */                       \
  /* y values alone, fn({1.0, 2.0, 3.0}).                                         */                       \
  Plot<Canvas> fn(std::initializer_list<double> xs, std::initializer_list<double> ys);                         \
  Plot<Canvas> fn(std::initializer_list<double> xs, std::initializer_list<double> ys, const KeywordSet& kw);  \
  Plot<Canvas> fn(std::initializer_list<double> ys);                                                           \
  Plot<Canvas> fn(std::initializer_list<double> ys, const KeywordSet& kw);                                     \
  template <std::derived_from<Canvas> C, real_vector X, real_vector Y>                                         \
  Plot<C>& fn(Plot<C>& plot, const X& xs, const Y& ys) {                                                       \
    log_call(#fn "!", plot, xs, ys);                                                                           \
    return detail::add_series(plot, xs, ys, {}, kind, #fn "!");                                                \
  }                                                                                                            \
  template <std::derived_from<Canvas> C, real_vector X, real_vector Y>                                         \
  Plot<C>& fn(Plot<C>& plot, const X& xs, const Y& ys, const KeywordSet& kw) {                                 \
    log_call_with(#fn "!", kw, plot, xs, ys);                                                                  \
    return detail::add_series(plot, xs, ys, kw, kind, #fn "!");                                                \
  }
