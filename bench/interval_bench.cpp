// Overhead, not a comparison with a peer: IntervalExt only forwards to the
// host, so this measures what taking the options, building the set for range
// and forwarding cost on top of the host's lineplot over the same sample
// points, and asserts that it stays within 10%. Both loops call range, so
// both pay for sampling. Beside it, the same function given with evaluators,
// which the plot runs on every processor it may use, against one call at a
// time: at least a third faster on two processors or more.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

#include "bench/RatioReporter.hpp"
#include "ext/IntervalExt.hpp"
#include "platform/intervals/Intervals.hpp"
#include "platform/quillgraph/Quillgraph.hpp"

namespace {

using intervals::ClosedInterval;
using quillgraph::KeywordSet;

const auto wave = [](double x) { return std::sin(x) * std::exp(-0.1 * x); };
const ClosedInterval interval(0.0, 10.0);

void BM_IntervalLineplot(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  for (auto _ : state) {
    auto plot = quillgraph::lineplot(interval, wave, {{"length", n}});
    benchmark::DoNotOptimize(plot);
  }
}
BENCHMARK(BM_IntervalLineplot)->Arg(1'000)->Arg(1'000'000);

void BM_HostLineplot(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  for (auto _ : state) {
    const auto points = intervals::range(interval, KeywordSet{{"length", n}, {"step", quillgraph::nothing}});
    auto plot = quillgraph::lineplot(points, wave);
    benchmark::DoNotOptimize(plot);
  }
}
BENCHMARK(BM_HostLineplot)->Arg(1'000)->Arg(1'000'000);

struct ParallelWave {
  double operator()(double x) const { return wave(x); }
  auto evaluator() const {
    return [](std::span<const double> xs, std::span<double> ys) {
      for (std::size_t i = 0; i < xs.size(); ++i) ys[i] = wave(xs[i]);
    };
  }
};

void BM_IntervalLineplotParallel(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  for (auto _ : state) {
    auto plot = quillgraph::lineplot(interval, ParallelWave{}, {{"length", n}});
    benchmark::DoNotOptimize(plot);
  }
}
BENCHMARK(BM_IntervalLineplotParallel)->Arg(1'000'000);

}  // namespace

int main(int argc, char** argv) {
  return quillgraph::bench::run_with_ratios(
      argc, argv,
      {
          {"interval lineplot, 10^3 points", "BM_IntervalLineplot/1000", "host lineplot over range",
           "BM_HostLineplot/1000", 1.1},
          {"interval lineplot, 10^6 points", "BM_IntervalLineplot/1000000", "host lineplot over range",
           "BM_HostLineplot/1000000", 1.1},
          {"interval lineplot with evaluators, 10^6 points", "BM_IntervalLineplotParallel/1000000",
           "one call at a time", "BM_IntervalLineplot/1000000", 0.75},
      },
      "Overhead of IntervalExt's forwarding layer over the host's own lineplot (goal: within 10%)");
}
