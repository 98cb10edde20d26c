// A grid of 16 plots (each 40 x 15) rendered to text, against the peers a
// user would pick instead: FTXUI (a 4 x 4 gridbox of 16 windows holding the
// same text without its color sequences, rendered into a fixed-size Screen and
// ToString) and Rich (a 4 x 4 Table.grid of 16 panels). Ours builds the 16
// panels with panels::Panel and lays them out with panels::grid. Rendering the
// plots themselves is timed apart.
//
// Rich runs in a Python process of its own (bench/panels_rich.py) that times
// each render in process with time.perf_counter; this program asks it for one
// render per benchmark iteration, so its runs interleave with ours round by
// round like the in-process benchmarks.
//
// usage: panels_bench [--python=PYTHON --rich-script=bench/panels_rich.py] [benchmark flags]
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/PeerProcess.hpp"
#include "bench/RatioReporter.hpp"
#include "ext/PanelExt.hpp"
#include "platform/panels/Panels.hpp"
#include "platform/quillgraph/Quillgraph.hpp"

#if QUILL_HAVE_FTXUI
#include <ftxui/dom/elements.hpp>
#include <ftxui/screen/screen.hpp>
#endif

namespace {

using quillgraph::KeywordSet;

constexpr int plots = 16, columns = 4, plot_width = 40, plot_height = 15;

std::vector<quillgraph::Plot<quillgraph::Canvas>> make_plots() {
  std::vector<quillgraph::Plot<quillgraph::Canvas>> out;
  std::vector<double> xs;
  for (int i = 0; i <= 200; ++i) xs.push_back(i * 0.05);
  for (int k = 0; k < plots; ++k) {
    std::vector<double> ys;
    for (double x : xs) ys.push_back(std::sin(x * (1 + k % 4) + k));
    auto p = quillgraph::lineplot(xs, ys, {{"width", plot_width}, {"height", plot_height},
                                           {"xlim", std::pair{0.0, 10.0}}, {"ylim", std::pair{-1.0, 1.0}}});
    p.padding.set(0);  // the settings panel() gives a plot
    p.margin.set(0);
    p.compact.set(true);
    p.compact_labels.set(true);
    out.push_back(std::move(p));
  }
  return out;
}

std::string without_colors(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\x1b' && i + 1 < s.size() && s[i + 1] == '[') {
      while (i < s.size() && s[i] != 'm') ++i;
      continue;
    }
    out += s[i];
  }
  return out;
}

std::vector<std::string> split_lines(std::string_view s) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= s.size()) {
    std::size_t end = s.find('\n', start);
    if (end == std::string_view::npos) end = s.size();
    std::string line(s.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(std::move(line));
    start = end + 1;
  }
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

// Built at first use, not during static initialisation: the host's own
// tables must be ready before a plot renders.
struct Inputs {
  std::vector<quillgraph::Plot<quillgraph::Canvas>> plots = make_plots();
  std::vector<std::string> colored, plain, titles;
  std::vector<std::vector<std::string>> plain_lines;

  Inputs() {
    for (std::size_t k = 0; k < plots.size(); ++k) {
      colored.push_back(quillgraph::to_string(plots[k], {{"color", true}}));
      plain.push_back(without_colors(colored.back()));
      plain_lines.push_back(split_lines(plain.back()));
      titles.push_back("plot " + std::to_string(k + 1));
    }
  }
};

const Inputs& inputs() {
  static const Inputs in;
  return in;
}

std::string ours() {
  const auto& [plots_, colored, plain, titles, lines] = inputs();
  std::vector<panels::Panel> ps;
  ps.reserve(plots);
  for (int k = 0; k < plots; ++k)
    ps.emplace_back(colored[k], KeywordSet{{"style", panels::ROUNDED}, {"fit", true}, {"padding", 0}, {"title", titles[k]}});
  return panels::grid(ps, {{"layout", panels::Layout{plots / columns, columns}}}).str({{"color", true}});
}

void BM_RenderPlots(benchmark::State& state) {
  for (auto _ : state)
    for (const auto& p : inputs().plots) benchmark::DoNotOptimize(quillgraph::to_string(p, {{"color", true}}));
}
BENCHMARK(BM_RenderPlots);

void BM_PanelsGrid(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ours());
}
BENCHMARK(BM_PanelsGrid);

#if QUILL_HAVE_FTXUI
ftxui::Element ftxui_document() {
  using namespace ftxui;
  const auto& [plots_, colored, plain, titles, plain_lines] = inputs();
  std::vector<Elements> rows(plots / columns);
  for (int k = 0; k < plots; ++k) {
    Elements lines;
    for (const std::string& line : plain_lines[k]) lines.push_back(text(line));
    rows[k / columns].push_back(window(text(titles[k]), vbox(std::move(lines))));
  }
  return gridbox(std::move(rows));
}

// The grid's own size, measured once: the screen of every render is fixed to it.
std::pair<int, int> ftxui_size() {
  static const std::pair<int, int> size = [] {
    ftxui::Element document = ftxui_document();
    document->ComputeRequirement();
    return std::pair{document->requirement().min_x, document->requirement().min_y};
  }();
  return size;
}

std::string ftxui_grid() {
  ftxui::Element document = ftxui_document();
  ftxui::Screen screen(ftxui_size().first, ftxui_size().second);
  ftxui::Render(screen, document);
  return screen.ToString();
}

void BM_FtxuiGridbox(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ftxui_grid());
}
BENCHMARK(BM_FtxuiGridbox);
#endif

// The Python process that renders with Rich and reports its own times.
class RichProcess : public PeerProcess {
 public:
  using PeerProcess::PeerProcess;

  // Seconds one render took, as Rich's process measured it; negative when it failed.
  double render() {
    const std::string line = ask("render");
    return line.empty() ? -1 : std::strtod(line.c_str(), nullptr);
  }
};

RichProcess* rich = nullptr;

void BM_RichTableGrid(benchmark::State& state) {
  for (auto _ : state) {
    const double seconds = rich->render();
    if (seconds < 0) {
      state.SkipWithError("the Rich process stopped answering");
      break;
    }
    state.SetIterationTime(seconds);
  }
}

// Whether two renderings show lines of the same widths; prints the first difference.
bool same_widths(const std::string& peer, const std::string& a, const std::string& b) {
  const auto la = split_lines(without_colors(a)), lb = split_lines(without_colors(b));
  if (la.size() != lb.size()) {
    std::printf("%s: %zu lines, ours %zu: NOT the same text\n", peer.c_str(), lb.size(), la.size());
    return false;
  }
  for (std::size_t i = 0; i < la.size(); ++i) {
    auto trimmed = [](std::string s) {
      while (!s.empty() && s.back() == ' ') s.pop_back();
      return s;
    };
    const std::size_t wa = panels::display_width(trimmed(la[i])), wb = panels::display_width(trimmed(lb[i]));
    if (wa != wb) {
      std::printf("%s: line %zu is %zu columns, ours %zu: NOT the same text\n", peer.c_str(), i + 1, wb, wa);
      return false;
    }
  }
  std::printf("%s: the same %zu lines, each as wide as ours\n", peer.c_str(), la.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string python = take_flag(argc, argv, "--python");
  const std::string script = take_flag(argc, argv, "--rich-script");
  const std::string mine = ours();
  bool same = true;
#if QUILL_HAVE_FTXUI
  same = same_widths("FTXUI", mine, ftxui_grid()) && same;
#else
  std::printf("FTXUI: not built, no ratio (bench/panels.sh builds it when its source is beside the repository)\n");
#endif

  std::string texts_path = "panels_rich_texts.bin", output_path = "panels_rich_output.txt";
  std::unique_ptr<RichProcess> process;
  if (!python.empty() && !script.empty()) {
    std::ofstream texts(texts_path, std::ios::binary);
    for (int k = 0; k < plots; ++k) texts << inputs().titles[k] << '\x1f' << inputs().colored[k] << '\0';
    texts.close();
    process = std::make_unique<RichProcess>(python, script, texts_path, output_path);
  }
  if (process && process->ready()) {
    rich = process.get();
    std::ifstream in(output_path);
    std::stringstream rendered;
    rendered << in.rdbuf();
    same = same_widths("Rich", mine, rendered.str()) && same;
    benchmark::RegisterBenchmark("BM_RichTableGrid", BM_RichTableGrid)->UseManualTime();
  } else {
    std::printf("Rich: not measured (give --python and --rich-script; needs python3-rich)\n");
  }

  std::vector<quillgraph::bench::Ratio> ratios{
      {"panels grid of 16 plots", "BM_PanelsGrid", "Rich Table.grid", "BM_RichTableGrid/manual_time", 0.02}};
#if QUILL_HAVE_FTXUI
  ratios.insert(ratios.begin(), {"panels grid of 16 plots", "BM_PanelsGrid", "FTXUI gridbox", "BM_FtxuiGridbox", 0.5});
#endif
  const int status = quillgraph::bench::run_with_ratios(argc, argv, ratios);
  process.reset();
  std::remove(texts_path.c_str());
  std::remove(output_path.c_str());
  if (!same) std::printf("the renderings differ: the ratios compare different work\n");
  return same ? status : 1;
}
