// histogram() of 10^7 doubles into 20 bins against numpy.histogram(x, bins=20,
// range=(lo, hi)) on the same values, in a Python process of its own that
// reports its own times (data in memory on both sides). Both count on one
// thread; bench/histogram.sh pins the two processes to the same processor.
// usage: histogram_bench [--python=PYTHON --numpy-script=bench/histogram_numpy.py] [benchmark flags]
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/PeerProcess.hpp"
#include "bench/RatioReporter.hpp"
#include "platform/quillgraph/Quillgraph.hpp"

namespace {

constexpr std::size_t count = 10'000'000;
constexpr std::int64_t bins = 20;

const std::vector<double>& values() {
  static const std::vector<double> v = [] {
    std::mt19937_64 g(7);
    std::normal_distribution<double> d(0, 1);
    std::vector<double> out(count);
    for (double& x : out) x = d(g);
    return out;
  }();
  return v;
}

std::vector<double> our_cpu;  // CPU seconds of each iteration of ours

double cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_Histogram(benchmark::State& state) {
  const auto& x = values();
  for (auto _ : state) {
    const double start = cpu_seconds();
    benchmark::DoNotOptimize(quillgraph::histogram(x, {{"nbins", bins}}));
    our_cpu.push_back(cpu_seconds() - start);
  }
}
BENCHMARK(BM_Histogram)->Unit(benchmark::kMillisecond);

// The counts histogram() draws: its bins over the values' extent.
std::vector<std::uint64_t> our_counts() {
  const auto& x = values();
  const quillgraph::Extent e = quillgraph::extent_of(x, quillgraph::Scale::linear);
  quillgraph::BinCounter counter(quillgraph::even_edges(e.min, e.max, bins), quillgraph::Closed::left);
  counter.add(x.data(), x.size());
  return counter.counts();
}

// numpy's process: "count" is answered with the wall and CPU seconds of one count.
class NumpyProcess : public PeerProcess {
 public:
  using PeerProcess::PeerProcess;

  // Wall seconds of one count as numpy's process measured them (negative
  // when it failed); its CPU seconds are kept.
  double count_once() {
    const std::string line = ask("count");
    if (line.empty()) return -1;
    char* end = nullptr;
    const double wall = std::strtod(line.c_str(), &end);
    cpu_.push_back(std::strtod(end, nullptr));
    return wall;
  }
  const std::vector<double>& cpu() const { return cpu_; }

 private:
  std::vector<double> cpu_;
};

NumpyProcess* numpy = nullptr;

void BM_NumpyHistogram(benchmark::State& state) {
  for (auto _ : state) {
    const double seconds = numpy->count_once();
    if (seconds < 0) {
      state.SkipWithError("the numpy process stopped answering");
      break;
    }
    state.SetIterationTime(seconds);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string python = take_flag(argc, argv, "--python");
  const std::string script = take_flag(argc, argv, "--numpy-script");
  const std::string data_path = "histogram_numpy_values.bin", counts_path = "histogram_numpy_counts.txt";
  std::printf("10^7 normal doubles into %lld bins; threads: histogram() 1, numpy.histogram 1\n",
              static_cast<long long>(bins));
  std::unique_ptr<NumpyProcess> process;
  if (!python.empty() && !script.empty()) {
    std::ofstream out(data_path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(values().data()), static_cast<std::streamsize>(count * sizeof(double)));
    out.close();
    process = std::make_unique<NumpyProcess>(python, script, data_path, counts_path);
  }
  bool same = true;
  if (process && process->ready()) {
    numpy = process.get();
    std::ifstream in(counts_path);
    std::vector<std::uint64_t> theirs;
    for (std::uint64_t c; in >> c;) theirs.push_back(c);
    same = theirs == our_counts();
    std::printf("numpy: %s counts in each of the %zu bins\n", same ? "the same" : "NOT the same", theirs.size());
    benchmark::RegisterBenchmark("BM_NumpyHistogram", BM_NumpyHistogram)->UseManualTime()->Unit(benchmark::kMillisecond);
  } else {
    std::printf("numpy: not measured (give --python and --numpy-script; needs python3-numpy)\n");
  }
  const int status = quillgraph::bench::run_with_ratios(
      argc, argv, {{"histogram of 10^7 doubles, 20 bins", "BM_Histogram", "numpy.histogram", "BM_NumpyHistogram/manual_time", 1.5}});
  if (process && !process->cpu().empty())
    std::printf("CPU time (median): histogram() %.1f ms, numpy.histogram %.1f ms\n",
                quillgraph::bench::median(our_cpu) * 1e3, quillgraph::bench::median(process->cpu()) * 1e3);
  process.reset();
  std::remove(data_path.c_str());
  std::remove(counts_path.c_str());
  if (!same) std::printf("the counts differ: the ratio compares different work\n");
  return same ? status : 1;
}
