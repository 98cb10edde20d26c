// What units cost. number_unit over 10^7 quantities against the plain loop
// that copies their numbers into a new std::vector (number_unit gives one
// too, with the same allocator; both vectors are fresh memory each time, so
// both sides fault their pages in alike); a unit-aware lineplot of 10^6
// points against the host's lineplot of the same plain numbers.
//
// Where the lineplot's time goes beyond the host's: no new vector is built
// while each vector's quantities share one unit; the host reads their numbers
// in place. What is left is one pass over each vector that checks its units,
// and the host's own two reads (the extent, then the drawing) going through
// 24-byte quantities instead of packed doubles.
#include <cmath>
#include <cstddef>
#include <type_traits>
#include <vector>

#include "bench/RatioReporter.hpp"
#include "ext/QuantityExt.hpp"
#include "platform/quillgraph/Quillgraph.hpp"
#include "platform/units/Units.hpp"

namespace {

using units::Quantity;

std::vector<Quantity<>> quantities(std::size_t n, const char* unit, double (*f)(double)) {
  const units::Unit u = units::parse(unit);
  std::vector<Quantity<>> out;
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) out.emplace_back(f(static_cast<double>(i) * 1e-3), u);
  return out;
}

double identity(double x) { return x; }
double fall(double t) { return 100 - 4.9 * std::fmod(t, 4.5) * std::fmod(t, 4.5); }

// The numbers of `qs` as a caller would copy them out.
std::vector<double> numbers(const std::vector<Quantity<>>& qs) {
  std::vector<double> out;
  out.reserve(qs.size());
  for (const Quantity<>& q : qs) out.push_back(q.number());
  return out;
}

const std::vector<Quantity<>>& many() {
  static const auto qs = quantities(10'000'000, "m/s", identity);
  return qs;
}
const std::vector<Quantity<>>& times() {
  static const auto qs = quantities(1'000'000, "s", identity);
  return qs;
}
const std::vector<Quantity<>>& heights() {
  static const auto qs = quantities(1'000'000, "m", fall);
  return qs;
}

void BM_NumberUnit(benchmark::State& state) {
  const auto& qs = many();
  for (auto _ : state) {
    auto result = quillgraph::QuantityExt::number_unit(qs, true);
    static_assert(std::is_same_v<decltype(result.first), std::vector<double>>, "the same vector as the copy's");
    benchmark::DoNotOptimize(result.first.data());
  }
}
BENCHMARK(BM_NumberUnit)->Unit(benchmark::kMillisecond);

void BM_CopyNumbers(benchmark::State& state) {
  const auto& qs = many();
  for (auto _ : state) {
    auto result = numbers(qs);
    benchmark::DoNotOptimize(result.data());
  }
}
BENCHMARK(BM_CopyNumbers)->Unit(benchmark::kMillisecond);

void BM_QuantityLineplot(benchmark::State& state) {
  const auto& t = times();
  const auto& h = heights();
  for (auto _ : state) {
    auto plot = quillgraph::lineplot(t, h, {{"xlabel", "time"}, {"ylabel", "height"}});
    benchmark::DoNotOptimize(plot);
  }
}
BENCHMARK(BM_QuantityLineplot)->Unit(benchmark::kMillisecond);

void BM_HostLineplot(benchmark::State& state) {
  static const auto t = numbers(times()), h = numbers(heights());
  for (auto _ : state) {
    auto plot = quillgraph::lineplot(t, h, {{"xlabel", "time (s)"}, {"ylabel", "height (m)"}});
    benchmark::DoNotOptimize(plot);
  }
}
BENCHMARK(BM_HostLineplot)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return quillgraph::bench::run_with_ratios(
      argc, argv,
      {
          {"number_unit, 10^7 quantities", "BM_NumberUnit", "plain copy of their numbers into a std::vector",
           "BM_CopyNumbers", 1.1},
          {"unit-aware lineplot, 10^6 points", "BM_QuantityLineplot", "host lineplot of the plain numbers",
           "BM_HostLineplot", 2.5},
      });
}
