// A braille line plot of many points, from the data to its text, against the
// least any plot of them must do: map each point to its dot and set that one
// dot in a plain array of braille cells, with the same limits. The data is a
// sine (smooth or noisy: most segments stay within a dot or two) or a random
// scatter drawn as a line (unsorted x: each segment crosses many dots).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "bench/RatioReporter.hpp"
#include "platform/quillgraph/Quillgraph.hpp"

namespace {

using quillgraph::lineplot;

struct Data {
  std::vector<double> xs, ys;
};

enum Shape : std::int64_t { smooth, noisy, unsorted };

// A sine over two periods, noisy or not. With the noise nearly half of the
// segments join neighbouring dots and are drawn as lines of two or three;
// on the smooth sine nearly all of them stay within one dot. Unsorted: x and
// y at random in [0, 1).
const Data& data(std::int64_t n, std::int64_t shape) {
  static std::map<std::pair<std::int64_t, std::int64_t>, Data> cache;
  Data& d = cache[{n, shape}];
  if (d.xs.empty()) {
    std::uint32_t state = 12345;
    auto next = [&state] {
      state = state * 1664525u + 1013904223u;
      return static_cast<double>(state >> 8) / double(1 << 24);
    };
    d.xs.reserve(static_cast<std::size_t>(n));
    d.ys.reserve(static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i) {
      if (shape == unsorted) {
        d.xs.push_back(next());
        d.ys.push_back(next());
        continue;
      }
      const double x = 4 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n);
      const double noise = shape == noisy ? 0.05 * (next() - 0.5) : 0;
      d.xs.push_back(x);
      d.ys.push_back(std::sin(x) + noise);
    }
  }
  return d;
}

void BM_BrailleLineplot(benchmark::State& state) {
  const Data& d = data(state.range(0), state.range(1));
  for (auto _ : state) {
    auto text = quillgraph::to_string(lineplot(d.xs, d.ys));
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_BrailleLineplot)->ArgNames({"points", "shape"})->ArgsProduct({{10'000, 1'000'000}, {smooth, noisy, unsorted}});

// The same canvas size (40 x 15 cells of 2 x 4 dots) and the limits the plot chose.
void BM_PlainDotLoop(benchmark::State& state) {
  const Data& d = data(state.range(0), state.range(1));
  const auto plot = lineplot(d.xs, d.ys);
  const auto& canvas = plot.graphics();
  const std::size_t columns = canvas.columns(), rows = canvas.rows();
  const std::size_t width = columns * 2, height = rows * 4;
  const double x0 = plot.x_axis().min, y1 = plot.y_axis().max;
  const double sx = static_cast<double>(width - 1) / (plot.x_axis().max - x0);
  const double sy = static_cast<double>(height - 1) / (y1 - plot.y_axis().min);
  std::vector<std::uint8_t> cells(columns * rows);
  const double* const xs = d.xs.data();
  const double* const ys = d.ys.data();
  const std::size_t n = d.xs.size();
  for (auto _ : state) {
    std::uint8_t* const cell = cells.data();
    std::fill(cell, cell + cells.size(), 0);
    for (std::size_t i = 0; i < n; ++i) {
      const double px = (xs[i] - x0) * sx + 0.5, py = (y1 - ys[i]) * sy + 0.5;
      if (!(px >= 0 && px < static_cast<double>(width) && py >= 0 && py < static_cast<double>(height))) continue;
      const auto ix = static_cast<std::size_t>(px), iy = static_cast<std::size_t>(py);
      cell[(iy / 4) * columns + ix / 2] |= static_cast<std::uint8_t>(1u << ((iy % 4) * 2 + ix % 2));
    }
    benchmark::DoNotOptimize(cells.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlainDotLoop)->ArgNames({"points", "shape"})->ArgsProduct({{10'000, 1'000'000}, {smooth, noisy, unsorted}});

}  // namespace

int main(int argc, char** argv) {
  using quillgraph::bench::Ratio;
  auto ratio = [](const char* label, const char* args, double goal) {
    return Ratio{"braille lineplot", std::string("BM_BrailleLineplot/") + args, std::string("plain dot loop") + label,
                 std::string("BM_PlainDotLoop/") + args, goal};
  };
  // Unsorted x: every segment is a line of tens of dots where the loop sets
  // one. At 10^4 points the loop's array stays in the cache and the plot's
  // own set-up and text count for more, hence a looser guard there.
  return quillgraph::bench::run_with_ratios(argc, argv,
                                            {
                                                ratio(" (10^6 points, noisy sine)", "points:1000000/shape:1", 3),
                                                ratio(" (10^6 points, smooth sine)", "points:1000000/shape:0", 3),
                                                ratio(" (10^6 points, unsorted x)", "points:1000000/shape:2", 20),
                                                ratio(" (10^4 points, noisy sine)", "points:10000/shape:1", 3),
                                                ratio(" (10^4 points, smooth sine)", "points:10000/shape:0", 3),
                                                ratio(" (10^4 points, unsorted x)", "points:10000/shape:2", 40),
                                            });
}
