// Line plots of functions over an interval instead of over sample points:
//
//   auto plot = lineplot(intervals::ClosedInterval(0.0, 6.3), [](double x) { return std::sin(x); });
//   lineplot(plot, intervals::ClosedInterval(0.0, 6.3), [](double x) { return std::cos(x); }, {{"step", 0.1}});
//
// The interval becomes sample points through intervals::range, with the
// options `length` or `step`; with neither, as many points as DEFAULT_WIDTH
// holds at the time of the call. Every other option goes to the host's
// lineplot unchanged. Overloads exist for one function and for a vector of
// functions (new plots), and for one function added to a canvas plot.
#pragma once

#include <concepts>
#include <exception>
#include <utility>

#include "contract/Contract.hpp"
#include "platform/intervals/Intervals.hpp"
#include "platform/quillgraph/Quillgraph.hpp"

namespace quillgraph {

namespace IntervalExt {

// The sample points of `x`: `length` and `step` go to range as they are, and
// DEFAULT_WIDTH stands in for the length only when neither is given.
template <class T>
intervals::SamplePoints interval_range(const intervals::ClosedInterval<T>& x, const Value& length,
                                       const Value& step) {
  Value working_length = length;
  if (length.is_nothing() && step.is_nothing()) working_length = DEFAULT_WIDTH.get();
  return intervals::range(x, KeywordSet{{"length", working_length}, {"step", step}});
}

// The declared options `length` and `step` made into sample points of `x`,
// and the caller's other options, which go to the host.
template <class T>
std::pair<intervals::SamplePoints, KeywordSet> sample_points(const intervals::ClosedInterval<T>& x,
                                                             const KeywordSet& kw) {
  auto [length, step, rest] = take_options(kw, option("length"), option("step"));
  return {interval_range(x, length, step), std::move(rest)};
}

// The host's lineplot and lineplot!; sample points select its own overloads.
inline constexpr auto host_lineplot = [](auto&&... a) -> decltype(auto) {
  return quillgraph::lineplot(std::forward<decltype(a)>(a)...);
};

}  // namespace IntervalExt

template <class T, plot_function F>
Plot<Canvas> lineplot(const intervals::ClosedInterval<T>& x, const F& f, const KeywordSet& kw = {}) {
  auto [points, rest] = IntervalExt::sample_points(x, kw);
  return forward_call(IntervalExt::host_lineplot, rest, points, f);
}

template <class T, function_vector FV>
Plot<Canvas> lineplot(const intervals::ClosedInterval<T>& x, const FV& fs, const KeywordSet& kw = {}) {
  auto [points, rest] = IntervalExt::sample_points(x, kw);
  return forward_call(IntervalExt::host_lineplot, rest, points, fs);
}

template <std::derived_from<Canvas> C, class T, plot_function F>
Plot<C>& lineplot(Plot<C>& plot, const intervals::ClosedInterval<T>& x, const F& f, const KeywordSet& kw = {}) {
  auto [points, rest] = IntervalExt::sample_points(x, kw);
  return forward_call(IntervalExt::host_lineplot, rest, plot, points, f);
}

// A plain function, such as std::sin out of its overload set: the double
// overload is the one taken.
template <class T>
Plot<Canvas> lineplot(const intervals::ClosedInterval<T>& x, double (*f)(double), const KeywordSet& kw = {}) {
  return lineplot(x, detail::calling(f), kw);
}
template <std::derived_from<Canvas> C, class T>
Plot<C>& lineplot(Plot<C>& plot, const intervals::ClosedInterval<T>& x, double (*f)(double),
                  const KeywordSet& kw = {}) {
  return lineplot(plot, x, detail::calling(f), kw);
}

// A function of an integer would see truncated sample points.
template <class T, integer_parameter_function F>
Plot<Canvas> lineplot(const intervals::ClosedInterval<T>&, const F&, const KeywordSet& = {}) {
  static_assert(detail::always_false<F>,
                "lineplot over an interval: the function takes an integer, so every sample point would be "
                "truncated; take a double instead: [](double x) { ... }");
  std::terminate();  // not reached: the assertion stops the build
}

}  // namespace quillgraph
