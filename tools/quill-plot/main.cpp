// quill-plot: plots columns of files or standard input, or formulas of x, as
// text in the terminal. See --help.
#include <unistd.h>

#include <exception>
#include <iostream>
#include <new>
#include <sstream>
#include <string>

#include "platform/quillgraph/Quillgraph.hpp"
#include "platform/quillgraph/Text.hpp"
#include "tools/quill-plot/BarData.hpp"
#include "tools/quill-plot/CommandLine.hpp"
#include "tools/quill-plot/DataPlot.hpp"
#include "tools/quill-plot/Follow.hpp"
#include "tools/quill-plot/FunctionPlot.hpp"
#include "tools/quill-plot/HeatmapPlot.hpp"
#include "tools/quill-plot/ImageShow.hpp"
#include "tools/quill-plot/SeriesGrid.hpp"

namespace {

// Any name other than these two, "auto" included, leaves the choice to the library.
quillgraph::ColorPolicy color_policy(const std::string& name) {
  if (name == "always") return quillgraph::ColorPolicy::always;
  if (name == "never") return quillgraph::ColorPolicy::never;
  return quillgraph::ColorPolicy::automatic;
}

// Each line of the message after "quill-plot: ", made safe to print.
void report(const std::string& message) {
  // Splitting at newlines first keeps the message's own line breaks; an empty message prints
  // nothing.
  std::istringstream lines(message);
  std::string line;
  bool first = true;
  while (std::getline(lines, line)) {
    std::cerr << (first ? "quill-plot: " : "") << quillgraph::printable(line) << '\n';
    first = false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const quillplot::Parsed parsed = quillplot::parse_command_line(argc, argv);
  // Without a request there is nothing to draw, and the parser's status becomes the exit status.
  if (!parsed.request) return parsed.status;
  // A copy, because parsed is const and the width may be filled in below.
  quillplot::Request request = *parsed.request;
  // On a terminal the plot fits its width; piped, it keeps the fixed default.
  if (request.width.empty() && isatty(STDOUT_FILENO) == 1) request.width = "auto";
  try {
    quillgraph::set_color_policy(color_policy(request.color));
    // Following takes precedence over the other kinds of plot and returns its own status, without
    // reaching the output check below.
    if (request.follow) return quillplot::follow(request, std::cout, std::cerr);
    // The order decides when several options are set: an image comes first, and bars or a heatmap
    // win over formulas. A grid applies only without formulas; with them, the request falls
    // through to the later branches.
    if (!request.image.empty())
      quillplot::show_image(request);
    else if (request.grid && request.formulas.empty())
      std::cout << quillplot::plot_grid(request, std::cerr) << '\n';
    else if (request.bar)
      std::cout << quillplot::plot_bars(request) << '\n';
    else if (request.heatmap)
      std::cout << quillplot::plot_heatmap(request, std::cerr) << '\n';
    else if (request.formulas.empty())
      std::cout << quillplot::plot_data(request, std::cerr) << '\n';
    else
      std::cout << quillplot::plot_formulas(request) << '\n';
    // Flushed here so that a failed write, such as to a full disk, shows in the stream state while
    // the exit status can still report it.
    std::cout.flush();
    if (!std::cout) {
      report("cannot write the plot to standard output");
      return 1;
    }
  } catch (const std::bad_alloc&) {
    // This handler must precede the general one, since bad_alloc is itself a std::exception.
    report("out of memory");
    return 1;
  } catch (const std::exception& e) {
    report(e.what());
    return 1;
  }
  return 0;
}
