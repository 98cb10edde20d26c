// Functions that a plot may evaluate many points at a time, on several
// threads at once. Such a function is still an ordinary plot function, and
// adds one member: evaluator(), which makes an evaluator for one thread's
// own use. An evaluator e of a function f sets ys[i] = f(xs[i]) for spans of
// equal length:
//
//   struct Wave {
//     double operator()(double x) const { return std::sin(x); }
//     auto evaluator() const {
//       return [](std::span<const double> xs, std::span<double> ys) {
//         for (std::size_t i = 0; i < xs.size(); ++i) ys[i] = std::sin(xs[i]);
//       };
//     }
//   };
//   lineplot(intervals::ClosedInterval(0.0, 10.0), Wave{}, {{"length", 1'000'000}});
//
// evaluator() may be called from several threads at once, and each evaluator
// is used by one thread only. Over increasing points the plot splits the
// points into consecutive runs, one a thread, and evaluates each point once;
// the plot is the same as with one thread.
#pragma once

#include <concepts>
#include <span>
#include <type_traits>

#include "contract/Concepts.hpp"

namespace quillgraph {

template <class E>
concept block_evaluator = std::invocable<E&, std::span<const double>, std::span<double>>;

template <class F>
concept parallel_function = plot_function<F> && requires(const std::remove_cvref_t<F>& f) {
  { f.evaluator() } -> block_evaluator;
};

}  // namespace quillgraph
