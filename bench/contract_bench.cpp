// The contract's keyword sets against the plainest thing that could stand in
// for them: a vector of (name, std::any) pairs holding the same values, and,
// for large sets, a vector of entries with an unordered_map index.
#include <any>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bench/RatioReporter.hpp"
#include "contract/KeywordSet.hpp"
#include "contract/Options.hpp"

namespace {

using quillgraph::KeywordSet;
using quillgraph::option;
using quillgraph::Symbol;
using Plain = std::vector<std::pair<std::string, std::any>>;

// The plain vector in its quickest form: reserved once, each value moved in
// once. Text is held as std::string and integers as int64 on both sides.
void BM_PlainBuild6(benchmark::State& state) {
  for (auto _ : state) {
    Plain v;
    v.reserve(6);
    v.emplace_back("title", std::string("sine"));
    v.emplace_back("width", std::int64_t{60});
    v.emplace_back("step", 0.5);
    v.emplace_back("grid", true);
    v.emplace_back("border", Symbol{"corners"});
    v.emplace_back("xlabel", std::string("x"));
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_PlainBuild6);

void BM_KeywordSetBuild6(benchmark::State& state) {
  for (auto _ : state) {
    KeywordSet k{{"title", "sine"}, {"width", 60},           {"step", 0.5},
                 {"grid", true},    {"border", Symbol{"corners"}}, {"xlabel", "x"}};
    benchmark::DoNotOptimize(k);
  }
}
BENCHMARK(BM_KeywordSetBuild6);

void BM_TakeOptions4of6(benchmark::State& state) {
  KeywordSet k{{"title", "sine"}, {"width", 60},           {"step", 0.5},
               {"grid", true},    {"border", Symbol{"corners"}}, {"xlabel", "x"}};
  benchmark::DoNotOptimize(k);
  for (auto _ : state) {
    auto taken = take_options(k, option("title"), option("width"), option("step"), option("grid"));
    benchmark::DoNotOptimize(taken);
  }
}
BENCHMARK(BM_TakeOptions4of6);

void BM_PlainBuild16(benchmark::State& state) {
  for (auto _ : state) {
    Plain v;
    v.reserve(16);
    v.emplace_back("title", std::string("sine"));
    v.emplace_back("width", std::int64_t{60});
    v.emplace_back("height", std::int64_t{15});
    v.emplace_back("step", 0.5);
    v.emplace_back("grid", true);
    v.emplace_back("border", Symbol{"corners"});
    v.emplace_back("xlabel", std::string("x"));
    v.emplace_back("compact", false);
    v.emplace_back("ylabel", std::string("y"));
    v.emplace_back("color", Symbol{"red"});
    v.emplace_back("xmin", -1.0);
    v.emplace_back("margin", std::int64_t{3});
    v.emplace_back("padding", std::int64_t{1});
    v.emplace_back("labels", true);
    v.emplace_back("name", std::string("series"));
    v.emplace_back("canvas", Symbol{"braille"});
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_PlainBuild16);

void BM_Merge8and8(benchmark::State& state) {
  KeywordSet a{{"title", "sine"}, {"width", 60},           {"height", 15},  {"step", 0.5},
               {"grid", true},    {"border", Symbol{"corners"}}, {"xlabel", "x"}, {"compact", false}};
  KeywordSet b{{"ylabel", "y"},   {"color", Symbol{"red"}}, {"xmin", -1.0},    {"margin", 3},
               {"padding", 1},    {"labels", true},         {"name", "series"}, {"canvas", Symbol{"braille"}}};
  benchmark::DoNotOptimize(a);
  benchmark::DoNotOptimize(b);
  for (auto _ : state) {
    KeywordSet m = merge(a, b);
    benchmark::DoNotOptimize(m);
  }
}
BENCHMARK(BM_Merge8and8);

// n names with n values, and n other names of which the first half are the
// last half of the first names.
struct LargeInput {
  std::vector<std::string> names, others;
  std::vector<quillgraph::Value> values;
  explicit LargeInput(std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
      names.push_back("option_" + std::to_string(i));
      others.push_back("option_" + std::to_string(i + n / 2));
      values.emplace_back(static_cast<std::int64_t>(i));
    }
  }
};

// Large sets: building two from names and values, then merging them.
void BM_LargeBuildAndMerge(benchmark::State& state) {
  const LargeInput in(static_cast<std::size_t>(state.range(0)));
  const auto& [names, others, values] = in;
  for (auto _ : state) {
    KeywordSet a = quillgraph::from_names_and_values(names, values);
    KeywordSet b = quillgraph::from_names_and_values(others, values);
    KeywordSet m = merge(a, b);
    benchmark::DoNotOptimize(m);
  }
}
BENCHMARK(BM_LargeBuildAndMerge)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// What a C++ programmer would write for the same job: a vector of entries
// with an unordered_map index of their names, which refuses a repeated name
// as it is built and serves the merge's look-ups. Same entries and values.
struct PeerSet {
  std::vector<quillgraph::Keyword> entries;
  std::unordered_map<std::string_view, std::size_t> index;  // views of the names in `entries`

  PeerSet(const std::vector<std::string>& names, const std::vector<quillgraph::Value>& values) {
    entries.reserve(names.size());  // never reallocated: the index views its names
    index.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
      entries.push_back({names[i], values[i]});
      if (!index.emplace(entries.back().name, i).second) throw std::invalid_argument("repeated name");
    }
  }
};

void BM_PeerLargeBuildAndMerge(benchmark::State& state) {
  const LargeInput in(static_cast<std::size_t>(state.range(0)));
  const auto& [names, others, values] = in;
  for (auto _ : state) {
    const PeerSet a(names, values), b(others, values);
    std::vector<bool> in_a(b.entries.size(), false);
    std::vector<quillgraph::Keyword> m;
    m.reserve(a.entries.size() + b.entries.size());
    for (const auto& e : a.entries) {
      const auto it = b.index.find(e.name);
      if (it == b.index.end()) {
        m.push_back(e);
      } else {
        m.push_back({e.name, b.entries[it->second].value});
        in_a[it->second] = true;
      }
    }
    for (std::size_t j = 0; j < b.entries.size(); ++j)
      if (!in_a[j]) m.push_back(b.entries[j]);
    benchmark::DoNotOptimize(m);
  }
}
BENCHMARK(BM_PeerLargeBuildAndMerge)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return quillgraph::bench::run_with_ratios(
      argc, argv,
      {
          {"keyword set build", "BM_KeywordSetBuild6", "plain vector build", "BM_PlainBuild6", 1.5},
          {"take 4 options of 6", "BM_TakeOptions4of6", "plain vector build", "BM_PlainBuild6", 2.0},
          {"merge 8 and 8", "BM_Merge8and8", "plain 16-entry vector build", "BM_PlainBuild16", 2.0},
          {"build and merge 10^5 entries", "BM_LargeBuildAndMerge/100000",
           "vector with an unordered_map index at 10^5", "BM_PeerLargeBuildAndMerge/100000", 1.5},
          {"build and merge 10^4 entries", "BM_LargeBuildAndMerge/10000",
           "vector with an unordered_map index at 10^4", "BM_PeerLargeBuildAndMerge/10000", 0},
      });
}
