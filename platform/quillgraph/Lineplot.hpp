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
#include <stdexcept>

#include "contract/Concepts.hpp"
#include "contract/LogCall.hpp"
#include "platform/quillgraph/Draw.hpp"
#include "platform/quillgraph/Output.hpp"  // std::cout << plot, as above
#include "platform/quillgraph/Plot.hpp"
#include "platform/quillgraph/SeriesPlots.hpp"

namespace quillgraph {

// New plots from data, and series of data added to a canvas plot.
QUILLGRAPH_SERIES_PLOTS(lineplot, SeriesKind::line)

// New plots from functions.

// A function is called once at each point, after every option is checked.
// Over points in increasing order (what an interval's range gives) the plot
// keeps only what each pixel column needs, however many points there are.
template <real_vector X, plot_function F>
Plot<Canvas> lineplot(const X& xs, const F& f) {
  log_call("lineplot", xs, f);
  return detail::new_function_plot(xs, std::array{detail::FunctionRef(f)}, {}, detail::new_plot_options({}, "lineplot"));
}
template <real_vector X, plot_function F>
Plot<Canvas> lineplot(const X& xs, const F& f, const KeywordSet& kw) {
  log_call_with("lineplot", kw, xs, f);
  return detail::new_function_plot(xs, std::array{detail::FunctionRef(f)}, {}, detail::new_plot_options(kw, "lineplot"));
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
  const detail::FunctionPlotOptions o = detail::function_plot_options(kw, std::ranges::size(fs));
  return detail::new_function_plot(xs, fs, o.names, o.plot);
}

// Function series added to a canvas plot; they return the plot they changed.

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

namespace detail {
inline auto calling(double (*f)(double)) {
  if (!f) throw std::invalid_argument("lineplot: the function is a null pointer");
  return [f](double x) { return f(x); };
}
}  // namespace detail

// A plain function, such as one of an overload set like std::sin: the double
// overload is the one taken.
template <real_vector X>
Plot<Canvas> lineplot(const X& xs, double (*f)(double)) {
  return lineplot(xs, detail::calling(f));
}
template <real_vector X>
Plot<Canvas> lineplot(const X& xs, double (*f)(double), const KeywordSet& kw) {
  return lineplot(xs, detail::calling(f), kw);
}
template <std::derived_from<Canvas> C, real_vector X>
Plot<C>& lineplot(Plot<C>& plot, const X& xs, double (*f)(double)) {
  return lineplot(plot, xs, detail::calling(f));
}
template <std::derived_from<Canvas> C, real_vector X>
Plot<C>& lineplot(Plot<C>& plot, const X& xs, double (*f)(double), const KeywordSet& kw) {
  return lineplot(plot, xs, detail::calling(f), kw);
}

}  // namespace quillgraph
