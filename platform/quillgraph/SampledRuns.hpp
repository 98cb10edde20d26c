// A function summarised over increasing points: one pass, or consecutive runs
// of the points on several threads, each with its own evaluator, appended in
// order. Every point is evaluated once; a run holds a block of points at a
// time, so memory follows the number of threads, not of points.
#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <ranges>
#include <span>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/quillgraph/FunctionSamples.hpp"
#include "platform/quillgraph/ParallelFunction.hpp"
#include "platform/quillgraph/Processors.hpp"

namespace quillgraph::detail {

inline constexpr std::size_t run_block = 512;
// A thread is worth starting for some thousands of points.
inline constexpr std::size_t points_a_thread = 16384;

// Point i of a random-access range, as a double.
template <class X>
double point_at(const X& xs, std::size_t i) {
  return static_cast<double>(std::ranges::begin(xs)[static_cast<std::ranges::range_difference_t<const X&>>(i)]);
}

// The points [from, to) of xs and their values added to `samples`.
template <class X, class E>
void sample_run(const X& xs, std::size_t from, std::size_t to, E& evaluate, FunctionSamples& samples) {
  double bx[run_block], by[run_block];
  while (from < to) {
    const std::size_t m = std::min(run_block, to - from);
    for (std::size_t j = 0; j < m; ++j) bx[j] = point_at(xs, from + j);
    evaluate(std::span<const double>(bx, m), std::span<double>(by, m));
    samples.add(bx, by, m);
    from += m;
  }
}

// Where `runs` runs of about equal length start, moved forward so that no
// two runs share a pixel column; the last entry is the end.
template <class X>
std::vector<std::size_t> run_bounds(const X& xs, std::size_t runs, const FunctionSamples& probe) {
  const std::size_t n = std::ranges::size(xs);
  std::vector<std::size_t> bounds{0};
  for (std::size_t k = 1; k < runs; ++k) {
    std::size_t t = std::max(bounds.back(), n / runs * k + n % runs * k / runs);
    if (t > 0 && t < n) {
      const double before = point_at(xs, t - 1);
      // The points of one column are consecutive: skip to the first beyond it.
      const auto rest = std::views::iota(t, n);
      const auto past = std::ranges::partition_point(
          rest, [&](std::size_t i) { return probe.same_column(before, point_at(xs, i)); });
      t = past == rest.end() ? n : *past;
    }
    bounds.push_back(t);
  }
  bounds.push_back(n);
  return bounds;
}

// The summary of f over xs, which increase. `split`: the points are all
// finite, so that runs may be cut by their columns.
template <class X, parallel_function F>
FunctionSamples sample_runs(const X& xs, const F& f, const FunctionSamples& blank, bool split) {
  const std::size_t n = std::ranges::size(xs);
  const std::size_t runs = split ? std::clamp<std::size_t>(n / points_a_thread, 1, usable_processors()) : 1;
  const std::vector<std::size_t> bounds = run_bounds(xs, runs, blank);
  std::vector<FunctionSamples> samples(runs, blank);
  std::vector<std::exception_ptr> errors(runs);
  auto work = [&](std::size_t k) {
    try {
      auto evaluate = f.evaluator();
      sample_run(xs, bounds[k], bounds[k + 1], evaluate, samples[k]);
    } catch (...) {
      errors[k] = std::current_exception();
    }
  };
  {
    std::vector<std::jthread> helpers;
    helpers.reserve(runs - 1);
    std::size_t started = 1;
    try {
      for (; started < runs; ++started) helpers.emplace_back(work, started);
    } catch (const std::system_error&) {  // no more threads to be had: the rest run here
    }
    work(0);
    for (std::size_t k = started; k < runs; ++k) work(k);
  }
  for (const std::exception_ptr& e : errors)
    if (e) std::rethrow_exception(e);
  for (std::size_t k = 1; k < runs; ++k) samples[0].append(std::move(samples[k]));
  return std::move(samples[0]);
}

}  // namespace quillgraph::detail
