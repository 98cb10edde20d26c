#include "platform/quillgraph/SampledRuns.hpp"

#include <algorithm>
#include <exception>
#include <ranges>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/quillgraph/Processors.hpp"

namespace quillgraph::detail {

namespace {

// Where `runs` runs of about equal length start, moved forward so that no
// two runs share a pixel column; the last entry is the end.
std::vector<std::size_t> run_bounds(const RunSource& s, std::size_t runs, const FunctionSamples& probe) {
  const std::size_t n = s.n;
  std::vector<std::size_t> bounds{0};
  for (std::size_t k = 1; k < runs; ++k) {
    std::size_t t = std::max(bounds.back(), n / runs * k + n % runs * k / runs);
    if (t > 0 && t < n) {
      const double before = s.point(s.xs, t - 1);
      // The points of one column are consecutive: skip to the first beyond it.
      const auto rest = std::views::iota(t, n);
      const auto past = std::ranges::partition_point(
          rest, [&](std::size_t i) { return probe.same_column(before, s.point(s.xs, i)); });
      t = past == rest.end() ? n : *past;
    }
    bounds.push_back(t);
  }
  bounds.push_back(n);
  return bounds;
}

}  // namespace

FunctionSamples sample_runs(const RunSource& source, const FunctionSamples& blank, bool split) {
  const std::size_t n = source.n;
  const std::size_t runs = split ? std::clamp<std::size_t>(n / points_a_thread, 1, usable_processors()) : 1;
  const std::vector<std::size_t> bounds = run_bounds(source, runs, blank);
  std::vector<FunctionSamples> samples(runs, blank);
  std::vector<std::exception_ptr> errors(runs);
  auto work = [&](std::size_t k) {
    try {
      source.run(source, bounds[k], bounds[k + 1], samples[k]);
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

std::size_t first_positive(const void* xs, std::size_t n, double (*point)(const void* xs, std::size_t i)) {
  const auto all = std::views::iota(std::size_t{0}, n);
  const auto positive = std::ranges::partition_point(all, [&](std::size_t i) { return point(xs, i) <= 0; });
  return positive == all.end() ? n : *positive;
}

}  // namespace quillgraph::detail
