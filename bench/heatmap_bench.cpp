// heatmap of a 2000 x 2000 matrix to 80 columns against the memory-bound
// floor: one pass that reads every value and finds the limits. Both read
// the same 32 MB matrix, far beyond the caches, in one thread.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "bench/RatioReporter.hpp"
#include "platform/quillgraph/Quillgraph.hpp"

namespace {

constexpr std::size_t side = 2000;

const std::vector<double>& matrix() {
  static const std::vector<double> m = [] {
    std::vector<double> v(side * side);
    std::mt19937_64 rng(7);
    std::normal_distribution<double> noise(0, 0.1);
    for (std::size_t r = 0; r < side; ++r)
      for (std::size_t c = 0; c < side; ++c)
        v[r * side + c] = std::sin(0.01 * static_cast<double>(r)) * std::cos(0.007 * static_cast<double>(c)) + noise(rng);
    return v;
  }();
  return m;
}

void BM_Heatmap(benchmark::State& state) {
  const auto& m = matrix();
  for (auto _ : state) {
    const auto plot = quillgraph::heatmap(m, side, side, {{"width", 80}, {"height", 40}});
    std::string text = quillgraph::to_string(plot, {{"color", true}});
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_Heatmap)->Unit(benchmark::kMillisecond);

// The floor: every value read once, its finite limits found (the host's own
// extent loop, two values at a time).
void BM_ReadAndFindLimits(benchmark::State& state) {
  const auto& m = matrix();
  for (auto _ : state) {
    const quillgraph::Extent e = quillgraph::extent_of_doubles(m.data(), m.size());
    benchmark::DoNotOptimize(e);
  }
}
BENCHMARK(BM_ReadAndFindLimits)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  (void)matrix();  // made before the rounds, outside every timing
  return quillgraph::bench::run_with_ratios(
      argc, argv,
      {{"heatmap 2000 x 2000 to 80 columns", "BM_Heatmap", "read and find limits", "BM_ReadAndFindLimits", 3}});
}
