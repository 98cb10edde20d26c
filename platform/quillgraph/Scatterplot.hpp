// Scatter plots: one dot or marker per point. Each series gets its own marker,
// so the plot reads without color too.
#pragma once

#include <concepts>
#include <initializer_list>
#include <ranges>

#include "contract/CallLog.hpp"
#include "contract/Concepts.hpp"
#include "platform/quillgraph/Draw.hpp"
#include "platform/quillgraph/Lineplot.hpp"
#include "platform/quillgraph/Plot.hpp"

namespace quillgraph {

template <real_vector X, real_vector Y>
Plot<Canvas> scatterplot(const X& xs, const Y& ys) {
  log_call("scatterplot", xs, ys);
  return detail::new_series_plot(xs, ys, {}, SeriesKind::scatter, "scatterplot");
}
template <real_vector X, real_vector Y>
Plot<Canvas> scatterplot(const X& xs, const Y& ys, const KeywordSet& kw) {
  log_call_with("scatterplot", kw, xs, ys);
  return detail::new_series_plot(xs, ys, kw, SeriesKind::scatter, "scatterplot");
}

template <real_vector Y>
Plot<Canvas> scatterplot(const Y& ys) {
  log_call("scatterplot", ys);
  return detail::new_series_plot(detail::positions(std::ranges::size(ys)), ys, {}, SeriesKind::scatter,
                                 "scatterplot");
}
template <real_vector Y>
Plot<Canvas> scatterplot(const Y& ys, const KeywordSet& kw) {
  log_call_with("scatterplot", kw, ys);
  return detail::new_series_plot(detail::positions(std::ranges::size(ys)), ys, kw, SeriesKind::scatter,
                                 "scatterplot");
}

inline Plot<Canvas> scatterplot(std::initializer_list<double> xs, std::initializer_list<double> ys) {
  log_call("scatterplot", xs, ys);
  return detail::new_series_plot(xs, ys, {}, SeriesKind::scatter, "scatterplot");
}
inline Plot<Canvas> scatterplot(std::initializer_list<double> xs, std::initializer_list<double> ys,
                                const KeywordSet& kw) {
  log_call_with("scatterplot", kw, xs, ys);
  return detail::new_series_plot(xs, ys, kw, SeriesKind::scatter, "scatterplot");
}

// y values alone in braces: scatterplot({1.0, 2.0, 3.0}).
inline Plot<Canvas> scatterplot(std::initializer_list<double> ys) {
  log_call("scatterplot", ys);
  return detail::new_series_plot(detail::positions(ys.size()), ys, {}, SeriesKind::scatter, "scatterplot");
}
inline Plot<Canvas> scatterplot(std::initializer_list<double> ys, const KeywordSet& kw) {
  log_call_with("scatterplot", kw, ys);
  return detail::new_series_plot(detail::positions(ys.size()), ys, kw, SeriesKind::scatter, "scatterplot");
}

template <std::derived_from<Canvas> C, real_vector X, real_vector Y>
Plot<C>& scatterplot(Plot<C>& plot, const X& xs, const Y& ys) {
  log_call("scatterplot!", plot, xs, ys);
  return detail::add_series(plot, xs, ys, {}, SeriesKind::scatter, "scatterplot!");
}
template <std::derived_from<Canvas> C, real_vector X, real_vector Y>
Plot<C>& scatterplot(Plot<C>& plot, const X& xs, const Y& ys, const KeywordSet& kw) {
  log_call_with("scatterplot!", kw, plot, xs, ys);
  return detail::add_series(plot, xs, ys, kw, SeriesKind::scatter, "scatterplot!");
}

}  // namespace quillgraph
