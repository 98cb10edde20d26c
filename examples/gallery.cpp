// The gallery: every extension at work, in the order a reader meets them.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <exception>
#include <iostream>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "contract/Contract.hpp"
#include "examples/Mandelbrot.hpp"
#include "ext/IntervalExt.hpp"
#include "ext/PanelExt.hpp"
#include "ext/PictureExt.hpp"
#include "ext/QuantityExt.hpp"
#include "platform/colors/Colors.hpp"
#include "platform/intervals/Intervals.hpp"
#include "platform/quillgraph/Quillgraph.hpp"
#include "platform/units/Units.hpp"

using namespace quillgraph;
using namespace quillgraph::literals;

namespace {

void section(const char* title) { std::cout << "\n== " << title << " ==\n\n"; }

// A paragraph in lines of at most 78 columns (of ASCII text), the later ones indented.
void say(const std::string& text) {
  constexpr std::size_t width = 78;
  std::size_t start = 0, column = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::size_t word = end - start;
    if (column > 0 && column + 1 + word > width) {
      std::cout << "\n  ";
      column = 2;
    } else if (column > 0) {
      std::cout << ' ';
      ++column;
    }
    std::cout << text.substr(start, word);
    column += word;
    start = end + 1;
  }
  std::cout << "\n";
}

void keyword_sets() {
  section("Keyword sets");
  KeywordSet fixed{{"border", "corners"_sym}, {"fit", true}};
  KeywordSet caller{{"title", "sine"}, {"border", "solid"_sym}, {"width", 60}};
  std::cout << "fixed settings:      " << fixed << "\n"
            << "caller's options:    " << caller << "\n"
            << "merged (caller wins): " << merge(fixed, caller) << "\n";
  try {
    take_options(KeywordSet{{"unicode_exponent", 1}}, option("unicode_exponent", kind<bool>));
  } catch (const TypeError& e) {
    say(std::string("a wrong option kind: ") + e.what());
  }
}

void plain_data() {
  section("Line and scatter plots of plain data");
  std::vector<double> t, damped, noisy;
  for (int i = 0; i <= 120; ++i) {
    t.push_back(i * 0.1);
    damped.push_back(std::exp(-0.2 * t.back()) * std::cos(2 * t.back()));
    noisy.push_back(damped.back() + 0.15 * std::sin(37.0 * i));
  }
  auto plot = lineplot(t, damped, {{"title", "Damped oscillation"}, {"xlabel", "time"}, {"name", "model"}});
  scatterplot(plot, t, noisy, {{"name", "measured"}});
  std::cout << plot << "\n\n";

  for (Type canvas : {type_of<BlockCanvas>(), type_of<AsciiCanvas>()}) {
    auto other = lineplot(t, damped, {{"title", "The same data on " + canvas.name()}, {"canvas", canvas}, {"height", 10}});
    std::cout << other << "\n\n";
  }
}

void fitted_to_the_terminal() {
  section("Output that fits the terminal");
  std::vector<double> x, y;
  for (int i = 0; i <= 200; ++i) {
    x.push_back(i * 0.05);
    y.push_back(std::sin(x.back()) * std::sin(7 * x.back()));
  }
  // Width auto: COLUMNS, else this terminal's width, else DEFAULT_WIDTH.
  auto plot = lineplot(x, y, {{"title", "As wide as this terminal"}, {"width", "auto"_sym}, {"height", 8},
                              {"name", "sin(x) sin(7x)"}});
  std::cout << plot << "\n";
}

void heatmap_of_a_matrix() {
  section("A heatmap, with ticks on its axes");
  colors::Array<double, 2> waves({30, 60}, 0.0);
  for (std::size_t r = 0; r < 30; ++r)
    for (std::size_t c = 0; c < 60; ++c) waves(r, c) = std::sin(0.2 * static_cast<double>(r)) * std::cos(0.1 * static_cast<double>(c));
  std::cout << heatmap(waves, {{"title", "sin(0.2 row) cos(0.1 column)"}, {"xticks", "auto"_sym}, {"yticks", "auto"_sym}})
            << "\n";
}

void functions_over_an_interval() {
  section("Functions over an interval");
  using intervals::ClosedInterval;
  constexpr double pi = std::numbers::pi;
  auto plot = lineplot(ClosedInterval(0.0, 2 * pi),
                       std::vector<std::function<double(double)>>{[](double x) { return std::sin(x); },
                                                                  [](double x) { return std::cos(x); }},
                       {{"title", "sin and cos over 0 .. 2pi"}, {"name", std::vector<std::string>{"sin", "cos"}}});
  // The interval is sampled at DEFAULT_WIDTH points unless `length` or `step` says otherwise.
  lineplot(plot, ClosedInterval(0.0, 2 * pi), [](double x) { return std::sin(2 * x) / 2; },
           {{"step", pi / 50}, {"name", "sin(2x)/2"}});
  std::cout << plot << "\n";
}

// quill-plot, the command-line tool, on a small CSV file of dates.
extern "C" char** environ;
void command_line_tool() {
  section("quill-plot: files and pipes from the command line");
  std::string path = (std::filesystem::temp_directory_path() / "quill-gallery-XXXXXX.csv").string();
  const int fd = mkstemps(path.data(), 4);
  if (fd < 0) return;
  close(fd);
  {
    std::ofstream csv(path);
    csv << "day,high,low\n";
    for (int d = 1; d <= 28; ++d)
      csv << "2026-02-" << (d < 10 ? "0" : "") << d << "," << 8 + 4 * std::sin(d / 4.0) << ","
          << 1 + 3 * std::sin(d / 4.0 - 0.5) << "\n";
  }
  const std::string shown = "quill-plot weather.csv -x day -y high,low --title 'February' --height 10";
  std::cout << "$ " << shown << "\n";
  std::cout.flush();
  std::vector<std::string> args{QUILL_PLOT_PATH, path, "-x", "day", "-y", "high,low", "--title", "February", "--height", "10"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0) waitpid(pid, nullptr, 0);
  std::remove(path.c_str());
}

// What the cell-size probe learns of the terminal the gallery runs in.
void terminal_cell_size() {
  section("The terminal's cell size");
  if (!isatty(STDOUT_FILENO)) {
    std::cout << "standard output is no terminal: the cell size cannot be known\n";
    return;
  }
  std::cout << std::flush;  // the query goes straight to the terminal
  if (!imageterm::terminal_supports_sixel()) {
    say("this terminal shows no sixel graphics (or did not say), so its cell size is not asked");
    return;
  }
  const colors::Array<colors::RGB8, 2> photo({480, 640});  // {rows, columns}
  const TerminalSpecs specs = terminal_specs(photo);
  if (!specs.size_known)
    std::cout << "this terminal shows sixel graphics but did not report its cell size\n";
  else if (*specs.char_h <= 0 || *specs.char_w <= 0)
    std::cout << "this terminal reports a cell of " << *specs.char_h << " x " << *specs.char_w
              << " pixels, which means it does not know\n";
  else
    std::cout << "one character cell is " << *specs.char_h << " pixels high and " << *specs.char_w
              << " pixels wide\n";
}

// A generated picture as an image plot, and as sixel graphics when the
// terminal shows them (never when the output is piped).
void images() {
  section("Images");
  const colors::Array<colors::RGB8, 2> picture = examples::mandelbrot(240, 400);
  std::cout << imageplot(picture, {{"title", "Mandelbrot set"}, {"width", 60}}) << "\n";
  if (imageterm::choose_sixel(picture)) {
    std::cout << "\nThe same as sixel graphics:\n" << sixel_encode(picture, KeywordSet{{"width", 400}}) << "\n";
  }
}
// ---- Panels and grids of plots (PanelExt) --------------------------------
// The last picture: plots drawn by the other extensions, side by side.
void grid_of_plots() {
  section("Plots in panels, and a grid of them");
  using intervals::ClosedInterval;
  constexpr double pi = std::numbers::pi;
  const KeywordSet size{{"width", 36}, {"height", 8}};

  auto over_interval = lineplot(ClosedInterval(0.0, 2 * pi), [](double x) { return std::sin(x) * std::exp(-x / 4); },
                                merge(size, {{"title", "damped sine over 0 .. 2pi"}}));

  using namespace units::literals;
  const auto g = 9.81_m / (1.0_s * 1.0_s);
  std::vector<units::Quantity<>> t, distance;
  for (int i = 0; i <= 40; ++i) {
    t.push_back(0.25 * i * 1.0_s);
    distance.push_back(0.5 * g * t.back() * t.back());
  }
  std::vector<double> xs, ys;
  for (int i = 0; i < 120; ++i) {
    xs.push_back(std::sin(i * 1.7) * (1 + i % 7) / 7.0);
    ys.push_back(std::cos(i * 2.3) * (1 + i % 5) / 5.0);
  }
  auto with_units = lineplot(t, distance, merge(size, {{"title", "free fall"}, {"xlabel", "time"}, {"ylabel", "distance"}}));
  const colors::Array<colors::RGB8, 2> picture = examples::mandelbrot(120, 200);
  auto image = imageplot(picture, {{"title", "Mandelbrot set"}, {"width", 36}});
  auto scatter = scatterplot(xs, ys, merge(size, {{"title", "a cloud of points"}}));

  std::cout << panel(scatter, {{"title", "one plot in a panel"}, {"style", panels::ROUNDED}}) << "\n\n";
  // The grid takes the terminal's width (80 columns when piped), shared by its columns.
  std::cout << gridplot(over_interval, with_units, image, scatter, {{"width", "auto"_sym}}) << "\n";
}
// ---- end of panels and grids ---------------------------------------------

// Data with units: the units go into the axis labels.
void data_with_units() {
  section("Data with units");
  using namespace units::literals;
  using units::Quantity;
  const auto g = 9.81_m / (1.0_s * 1.0_s);
  std::vector<Quantity<>> t, height, velocity;
  for (int i = 0; i <= 45; ++i) {
    const Quantity<> now = 0.1 * i * 1.0_s;
    t.push_back(now);
    height.push_back(100.0_m - 0.5 * g * now * now);
    velocity.push_back(-(g * now));
  }
  std::cout << lineplot(t, height, {{"title", "A falling body"}, {"xlabel", "time"}, {"ylabel", "height"}})
            << "\n\n";
  // Exponents as superscripts (unicode_exponent, on by default): m s⁻¹.
  std::cout << lineplot(t, velocity, {{"title", "Its velocity"}, {"xlabel", "time"}, {"ylabel", "v"}}) << "\n\n";

  // Each axis in its own unit; a std::chrono::duration is a quantity of time.
  std::vector<Quantity<>> drop;
  std::vector<std::chrono::milliseconds> fall_time;
  for (int cm = 20; cm <= 200; cm += 20) {
    drop.push_back(cm * 1.0_cm);
    const double seconds = std::sqrt(2 * (cm / 100.0) / 9.81);
    fall_time.emplace_back(static_cast<long>(std::lround(seconds * 1000 + 7 * std::sin(cm))));
  }
  std::cout << scatterplot(drop, fall_time,
                           {{"title", "Measured fall times"}, {"xlabel", "drop"}, {"ylabel", "time"}, {"marker", "o"}})
            << "\n";
}

// Histograms, bar plots, box plots and stairs, alone and in a grid.
void plot_kinds() {
  section("Histograms, bars, boxes and stairs");
  std::vector<double> noise;
  for (int i = 0; i < 2000; ++i) noise.push_back(std::sin(i * 0.37) + std::sin(i * 1.71) * 0.5);
  std::cout << histogram(noise, {{"title", "Two sines, summed"}}) << "\n\n";
  std::cout << barplot(std::vector<std::string>{"Mercury", "Venus", "Earth", "Mars"},
                       std::vector<double>{167, 464, 15, -65}, {{"title", "Mean surface temperature"}, {"xlabel", "°C"}})
            << "\n\n";
  std::vector<double> wide = noise;
  wide.push_back(3.5);
  std::cout << boxplot(std::vector<std::string>{"noise", "with a stray"}, std::vector<std::vector<double>>{noise, wide},
                       {{"title", "Quartiles"}})
            << "\n\n";
  const std::vector<double> hours{0, 1, 2, 3, 4, 5}, queue{2, 5, 3, 3, 6, 1};
  std::cout << stairs(hours, queue, {{"title", "Queue length"}, {"height", 6}}) << "\n\n";

  // The kinds mix with a line plot in a grid that takes the terminal's width.
  std::vector<double> t, first;
  for (int i = 0; i < 60; ++i) {
    t.push_back(i);
    first.push_back(noise[static_cast<std::size_t>(i)]);
  }
  auto line = lineplot(t, first, {{"title", "The first 60 samples"}, {"height", 6}});
  auto boxes = boxplot(std::vector<std::string>{"all", "first 60"}, std::vector<std::vector<double>>{noise, first},
                       {{"title", "Their quartiles"}});
  auto steps = stairs(hours, queue, {{"title", "Queue length"}, {"height", 6}});
  std::cout << gridplot(line, boxes, steps, {{"width", "auto"_sym}}) << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  // `gallery plots images` shows only the sections named (the screenshots do).
  const std::vector<std::string_view> wanted(argv + 1, argv + argc);
  // A part that cannot be shown here (a terminal too narrow for a grid)
  // says why, and the others are still shown.
  int status = 0;
  const auto show = [&](std::string_view name, void (*part)()) {
    if (!wanted.empty() && std::ranges::find(wanted, name) == wanted.end()) return;
    try {
      part();
    } catch (const std::exception& e) {
      std::cout.flush();
      std::cerr << "gallery: " << name << ": " << e.what() << '\n';
      status = 1;
    }
  };
  show("keywords", keyword_sets);
  show("plots", plain_data);
  show("fitted", fitted_to_the_terminal);
  show("heatmap", heatmap_of_a_matrix);
  show("intervals", functions_over_an_interval);
  show("cells", terminal_cell_size);
  show("images", images);
  show("units", data_with_units);
  show("kinds", plot_kinds);
  show("quill-plot", command_line_tool);
  show("grid", grid_of_plots);
  return status;
}
