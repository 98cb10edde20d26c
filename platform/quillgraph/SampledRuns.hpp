// A function summarised over increasing points: one pass, or consecutive runs
// of the points on several threads, each with its own evaluator, appended in
// order. Every point is evaluated once; a run holds a block of points at a
// time, so memory follows the number of threads, not of points. The template
// here only names the points and the function; the threads are started in
// SampledRuns.cpp.
#pragma once

#include <cstddef>
#include <span>

#include "platform/quillgraph/FunctionSamples.hpp"
#include "platform/quillgraph/ParallelFunction.hpp"

namespace quillgraph::detail {

inline constexpr std::size_t run_block = 512;
// A thread is worth starting for some thousands of points.
inline constexpr std::size_t points_a_thread = 16384;

// Point i of a random-access range, as a double.
template <class X>
double point_at(const X& xs, std::size_t i) {
  return static_cast<double>(std::ranges::begin(xs)[static_cast<std::ranges::range_difference_t<const X&>>(i)]);
}

// Increasing points and a function, seen through plain pointers.
struct RunSource {
  const void* xs;
  std::size_t n;
  double (*point)(const void* xs, std::size_t i);
  const void* f;
  // Evaluates points [from, to) with an evaluator of its own into `samples`.
  void (*run)(const RunSource& source, std::size_t from, std::size_t to, FunctionSamples& samples);
};

template <class X>
double point_of(const void* xs, std::size_t i) {
  return point_at(*static_cast<const X*>(xs), i);
}

template <class X, class F>
void run_of(const RunSource& source, std::size_t from, std::size_t to, FunctionSamples& samples) {
  const X& xs = *static_cast<const X*>(source.xs);
  auto evaluate = static_cast<const F*>(source.f)->evaluator();
  double bx[run_block], by[run_block];
  while (from < to) {
    const std::size_t m = to - from < run_block ? to - from : run_block;
    for (std::size_t j = 0; j < m; ++j) bx[j] = point_at(xs, from + j);
    evaluate(std::span<const double>(bx, m), std::span<double>(by, m));
    samples.add(bx, by, m);
    from += m;
  }
}

// The summary of the function over the points, which increase. `split`: the
// points are all finite, so that runs may be cut by their columns.
FunctionSamples sample_runs(const RunSource& source, const FunctionSamples& blank, bool split);

template <class X, parallel_function F>
FunctionSamples sample_runs(const X& xs, const F& f, const FunctionSamples& blank, bool split) {
  const RunSource source{&xs, static_cast<std::size_t>(std::ranges::size(xs)), &point_of<X>, &f, &run_of<X, F>};
  return sample_runs(source, blank, split);
}

// The index of the first positive of n increasing points (n when none is).
std::size_t first_positive(const void* xs, std::size_t n, double (*point)(const void* xs, std::size_t i));

}  // namespace quillgraph::detail
