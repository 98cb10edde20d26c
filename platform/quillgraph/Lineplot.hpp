// Line plots: new plots from data or functions, and series added to a plot.
//
//   auto plot = lineplot(xs, ys, {{"title", "measured"}});
//   lineplot(plot, xs, [](double x) { return 2 * x; }, {{"name", "model"}});
//   std::cout << plot << '\n';
//
// Each form exists without options and with a keyword set.
#pragma once

#include <array>
#include <concepts>
#include <functional>
#include <cstdint>
#include <initializer_list>
#include <ranges>

#include "contract/CallLog.hpp"
#include "contract/Concepts.hpp"
#include "contract/Options.hpp"
#include "platform/quillgraph/Draw.hpp"
#include "platform/quillgraph/Output.hpp"  // std::cout << plot, as above
#include "platform/quillgraph/Plot.hpp"

namespace quillgraph {

namespace detail {
// The positions 1, 2, ..., n as x values for data given as y values only.
inline auto positions(std::size_t n) { return std::views::iota(std::int64_t{1}, static_cast<std::int64_t>(n) + 1); }
}  // namespace detail

// New plots.

template <real_vector X, real_vector Y>
Plot<Canvas> lineplot(const X& xs, const Y& ys) {
  log_call("lineplot", xs, ys);
  return detail::new_series_plot(xs, ys, {}, SeriesKind::line, "lineplot");
}
template <real_vector X, real_vector Y>
Plot<Canvas> lineplot(const X& xs, const Y& ys, const KeywordSet& kw) {
  log_call_with("lineplot", kw, xs, ys);
  return detail::new_series_plot(xs, ys, kw, SeriesKind::line, "lineplot");
}

template <real_vector Y>
Plot<Canvas> lineplot(const Y& ys) {
  log_call("lineplot", ys);
  return detail::new_series_plot(detail::positions(std::ranges::size(ys)), ys, {}, SeriesKind::line, "lineplot");
}
template <real_vector Y>
Plot<Canvas> lineplot(const Y& ys, const KeywordSet& kw) {
  log_call_with("lineplot", kw, ys);
  return detail::new_series_plot(detail::positions(std::ranges::size(ys)), ys, kw, SeriesKind::line, "lineplot");
}

inline Plot<Canvas> lineplot(std::initializer_list<double> xs, std::initializer_list<double> ys) {
  log_call("lineplot", xs, ys);
  return detail::new_series_plot(xs, ys, {}, SeriesKind::line, "lineplot");
}
inline Plot<Canvas> lineplot(std::initializer_list<double> xs, std::initializer_list<double> ys,
                             const KeywordSet& kw) {
  log_call_with("lineplot", kw, xs, ys);
  return detail::new_series_plot(xs, ys, kw, SeriesKind::line, "lineplot");
}

// A function is called once at each point, after every option is checked.
// Over points in increasing order (what an interval's range gives) the plot
// keeps only what each pixel column needs, however many points there are.
template <real_vector X, plot_function F>
Plot<Canvas> lineplot(const X& xs, const F& f) {
  log_call("lineplot", xs, f);
  return detail::new_function_plot(xs, std::array{std::cref(f)}, {}, detail::new_plot_options({}, "lineplot"));
}
template <real_vector X, plot_function F>
Plot<Canvas> lineplot(const X& xs, const F& f, const KeywordSet& kw) {
  log_call_with("lineplot", kw, xs, f);
  return detail::new_function_plot(xs, std::array{std::cref(f)}, {}, detail::new_plot_options(kw, "lineplot"));
}

// One series per function, named in the legend (`name`: a vector of texts).
template <real_vector X, function_vector FV>
Plot<Canvas> lineplot(const X& xs, const FV& fs) {
  log_call("lineplot", xs, fs);
  return detail::new_function_plot(xs, fs, detail::function_names(nothing, std::ranges::size(fs)),
                                   detail::new_plot_options({}, "lineplot"));
}
template <real_vector X, function_vector FV>
Plot<Canvas> lineplot(const X& xs, const FV& fs, const KeywordSet& kw) {
  log_call_with("lineplot", kw, xs, fs);
  auto [name, rest] = take_options(kw, option("name"));
  const std::vector<std::string> names = detail::function_names(name, std::ranges::size(fs));
  return detail::new_function_plot(xs, fs, names, detail::new_plot_options(rest, "lineplot"));
}

// Series added to a canvas plot; they return the plot they changed.

template <std::derived_from<Canvas> C, real_vector X, real_vector Y>
Plot<C>& lineplot(Plot<C>& plot, const X& xs, const Y& ys) {
  log_call("lineplot!", plot, xs, ys);
  return detail::add_series(plot, xs, ys, {}, SeriesKind::line, "lineplot!");
}
template <std::derived_from<Canvas> C, real_vector X, real_vector Y>
Plot<C>& lineplot(Plot<C>& plot, const X& xs, const Y& ys, const KeywordSet& kw) {
  log_call_with("lineplot!", kw, plot, xs, ys);
  return detail::add_series(plot, xs, ys, kw, SeriesKind::line, "lineplot!");
}

template <std::derived_from<Canvas> C, real_vector X, plot_function F>
Plot<C>& lineplot(Plot<C>& plot, const X& xs, const F& f) {
  log_call("lineplot!", plot, xs, f);
  return detail::add_function_series(plot, xs, f, {}, "lineplot!");
}
template <std::derived_from<Canvas> C, real_vector X, plot_function F>
Plot<C>& lineplot(Plot<C>& plot, const X& xs, const F& f, const KeywordSet& kw) {
  log_call_with("lineplot!", kw, plot, xs, f);
  return detail::add_function_series(plot, xs, f, kw, "lineplot!");
}

}  // namespace quillgraph
