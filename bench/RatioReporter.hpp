// Ratios of benchmarks measured side by side in one process. On a shared
// machine absolute times drift by a factor of two within seconds, so every
// benchmark runs once per round (in a fresh random order), the rounds follow
// one another, and a ratio is the median over rounds of subject time /
// baseline time within a round: paired runs, never a ratio of two medians
// taken apart.
//
//   int main(int argc, char** argv) {
//     return quillgraph::bench::run_with_ratios(argc, argv, {
//         {"keyword set build", "BM_KeywordSetBuild", "plain vector build", "BM_PlainVectorBuild", 1.5},
//     });
//   }
//
// prints, after a table of times, one line per ratio:
//   keyword set build / plain vector build: 1.23x (goal <= 1.5x)
//   merge 8 and 8 / plain 16-entry vector build: 2.41x (goal <= 2x)  MISSED
// and exits with status 1 when a goal is missed or a benchmark failed.
// Benchmark flags work as usual (--benchmark_filter, --benchmark_min_time);
// --rounds=N sets the number of rounds.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillgraph::bench {

struct Ratio {
  std::string subject_label;
  std::string subject;  // benchmark name, as registered
  std::string baseline_label;
  std::string baseline;
  double goal;  // the ratio must stay at or below this; 0: shown for comparison, no goal
};

inline double median(std::vector<double> v) {
  if (v.empty()) return std::nan("");
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Keeps each benchmark's real and CPU time per iteration, round by round;
// prints nothing.
class RatioReporter : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) failed_.push_back(run.benchmark_name() + ": " + run.error_message);
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
      pending_[run.run_name.str()].push_back(run.GetAdjustedRealTime() / unit);
      pending_cpu_[run.run_name.str()].push_back(run.GetAdjustedCPUTime() / unit);
    }
  }

  // Closes a round: repetitions within it, if any, count as their median.
  void end_round() {
    std::map<std::string, double> round, cpu;
    for (auto& [name, samples] : pending_) round[name] = median(samples);
    for (auto& [name, samples] : pending_cpu_) cpu[name] = median(samples);
    rounds_.push_back(std::move(round));
    cpu_rounds_.push_back(std::move(cpu));
    pending_.clear();
    pending_cpu_.clear();
  }

  // Seconds per iteration of `name` in each round that ran it: real time, or
  // the CPU time of the process's threads.
  std::vector<double> times(const std::string& name) const { return times_in(rounds_, name); }
  std::vector<double> cpu_times(const std::string& name) const { return times_in(cpu_rounds_, name); }

  // subject / baseline in each round that ran both.
  std::vector<double> ratios(const std::string& subject, const std::string& baseline) const {
    std::vector<double> out;
    for (const auto& round : rounds_) {
      auto s = round.find(subject), b = round.find(baseline);
      if (s != round.end() && b != round.end() && b->second > 0) out.push_back(s->second / b->second);
    }
    return out;
  }

  // "name: message" of each run that reported an error.
  const std::vector<std::string>& failures() const noexcept { return failed_; }

  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& round : rounds_)
      for (const auto& entry : round)
        if (std::find(out.begin(), out.end(), entry.first) == out.end()) out.push_back(entry.first);
    return out;
  }

 private:
  static std::vector<double> times_in(const std::vector<std::map<std::string, double>>& rounds,
                                      const std::string& name) {
    std::vector<double> out;
    for (const auto& round : rounds)
      if (auto it = round.find(name); it != round.end()) out.push_back(it->second);
    return out;
  }

  std::map<std::string, std::vector<double>> pending_, pending_cpu_;
  std::vector<std::map<std::string, double>> rounds_, cpu_rounds_;
  std::vector<std::string> failed_;
};

// A time in the unit that keeps it short: "812.4 ns", "1.32 ms".
inline std::string show_time(double seconds) {
  const char* unit = "ns";
  double v = seconds * 1e9;
  if (v >= 1e7) {
    v /= 1e6;
    unit = "ms";
  } else if (v >= 1e4) {
    v /= 1e3;
    unit = "us";
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.*f %s", v < 100 ? 2 : 1, v, unit);
  return text;
}

// Each benchmark's median time and spread, then one line per ratio. Returns
// how many goals were missed. A ratio whose benchmarks did not run says so;
// it counts as missed unless `filtered` (the run left them out on purpose),
// so that a misspelt benchmark name cannot pass unseen.
inline int print_ratios(const RatioReporter& reporter, const std::vector<Ratio>& ratios, std::FILE* out = stdout,
                        bool filtered = false) {
  std::size_t width = 9;
  for (const std::string& name : reporter.names()) width = std::max(width, name.size());
  std::fprintf(out, "%-*s %12s %12s   %s\n", static_cast<int>(width), "benchmark", "median", "CPU median",
               "fastest .. slowest");
  for (const std::string& name : reporter.names()) {
    const std::vector<double> t = reporter.times(name);
    std::fprintf(out, "%-*s %12s %12s   %s .. %s\n", static_cast<int>(width), name.c_str(),
                 show_time(median(t)).c_str(), show_time(median(reporter.cpu_times(name))).c_str(),
                 show_time(*std::min_element(t.begin(), t.end())).c_str(),
                 show_time(*std::max_element(t.begin(), t.end())).c_str());
  }
  std::fputc('\n', out);
  int missed = 0;
  for (const Ratio& r : ratios) {
    const std::vector<double> per_round = reporter.ratios(r.subject, r.baseline);
    if (per_round.empty()) {
      std::fprintf(out, "%s / %s: not measured (goal <= %gx)%s\n", r.subject_label.c_str(), r.baseline_label.c_str(),
                   r.goal, filtered ? "" : "  MISSED");
      missed += filtered ? 0 : 1;
      continue;
    }
    const double ratio = median(per_round);
    if (r.goal <= 0) {
      std::fprintf(out, "%s / %s: %.2fx (for comparison, no goal)\n", r.subject_label.c_str(), r.baseline_label.c_str(),
                   ratio);
      continue;
    }
    const bool met = ratio <= r.goal;
    missed += met ? 0 : 1;
    // Two decimals, or two significant digits for a ratio far below 1 (0.0042x, not 0.00x).
    std::fprintf(out, ratio < 0.1 ? "%s / %s: %.2gx (goal <= %gx)%s\n" : "%s / %s: %.2fx (goal <= %gx)%s\n",
                 r.subject_label.c_str(), r.baseline_label.c_str(), ratio, r.goal, met ? "" : "  MISSED");
  }
  std::fflush(out);
  return missed;
}

// Runs the selected benchmarks for a number of rounds, each round in a fresh
// random order, then prints the times and ratios. Flags given on the command
// line come after the defaults here and so override them. `about`, when
// given, is printed first (say there what the ratios measure). Returns the
// exit status: 1 when a goal was missed or a benchmark reported an error.
inline int run_with_ratios(int argc, char** argv, const std::vector<Ratio>& ratios, std::string_view about = {}) {
  int rounds = 20;
  bool filtered = false;
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  static char min_time[] = "--benchmark_min_time=0.05";
  std::vector<char*> args{argc > 0 ? argv[0] : interleave, interleave, min_time};
  for (int i = 1; i < argc; ++i) {
    constexpr std::string_view flag = "--rounds=";
    if (std::string_view(argv[i]).starts_with(flag)) {
      rounds = std::max(1, std::atoi(argv[i] + flag.size()));
      continue;
    }
    filtered = filtered || std::string_view(argv[i]).starts_with("--benchmark_filter");
    args.push_back(argv[i]);
  }
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  RatioReporter reporter;
  for (int r = 0; r < rounds; ++r) {
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.end_round();
  }
  benchmark::Shutdown();
  if (!about.empty()) std::printf("%.*s\n", static_cast<int>(about.size()), about.data());
  std::printf("%d rounds, real time per iteration (CPU time beside its median)\n", rounds);
  const int missed = print_ratios(reporter, ratios, stdout, filtered);
  for (const std::string& failure : reporter.failures()) std::printf("FAILED %s\n", failure.c_str());
  if (missed > 0) std::printf("%d goal%s MISSED\n", missed, missed == 1 ? "" : "s");
  std::fflush(stdout);
  return missed > 0 || !reporter.failures().empty() ? 1 : 0;
}

}  // namespace quillgraph::bench
