#include "tools/quill-plot/CommandLine.hpp"

#include <CLI/CLI.hpp>

#include <cmath>
#include <iostream>
#include <stdexcept>

#include "fast_float/fast_float.h"
#include "platform/quillgraph/Text.hpp"

namespace quillplot {

namespace {

constexpr const char* description =
    "Plots columns of numbers from files or standard input, or formulas of x, as text in the terminal.\n\n"
    "  seq 100 | awk '{print $1, sin($1/10)}' | quill-plot --title wave\n"
    "  quill-plot data.csv -x time -y speed,load --scatter\n"
    "  quill-plot --fn 'sin(x)' --fn 'cos(x)/2' --range 0:6.3\n\n"
    "CSV, TSV and white-space separated columns are read; a first line of names is a header, whose names\n"
    "label the series. An x column of ISO-8601 dates or times (2026-12-18, 2026-12-18T10:15:00Z) is read as\n"
    "time. Empty fields are gaps. The exit status is 0 when a plot was drawn.\n";

double number(std::string_view text, const std::string& flag, const std::string& whole) {
  double v = 0;
  const auto r = fast_float::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v))
    throw std::invalid_argument(flag + " needs two numbers as low:high, got \"" + quillgraph::printable(whole) + "\"");
  return v;
}

}  // namespace

Limits parse_limits(const std::string& text, const std::string& flag) {
  // The colon between the numbers: not one that starts a negative number's sign.
  const std::size_t colon = text.find(':', text.empty() ? 0 : 1);
  if (colon == std::string::npos)
    throw std::invalid_argument(flag + " needs two numbers as low:high, got \"" + quillgraph::printable(text) + "\"");
  const std::string_view t(text);
  const Limits lim{number(t.substr(0, colon), flag, text), number(t.substr(colon + 1), flag, text)};
  if (!(lim.first < lim.second))
    throw std::invalid_argument(flag + " needs low < high, got \"" + quillgraph::printable(text) + "\"");
  return lim;
}

Parsed parse_command_line(int argc, const char* const* argv) {
  Request r;
  CLI::App app(description, "quill-plot");
  app.set_version_flag("--version", version);
  app.option_defaults()->always_capture_default(false);

  app.add_option("files", r.files, "Files to read; - or none: standard input")->type_name("FILE...");
  app.add_option("-x,--x", r.x, "The x column, by name or number from 1 (default: the first; with only -y: 1, 2, ...)")
      ->type_name("COLUMN");
  app.add_option("-y,--y", r.y, "The y columns, by name or number, separated by commas (default: all but x)")
      ->delimiter(',')
      ->type_name("COLUMNS");
  app.add_option("--separator", r.separator, "Between fields: auto (from the first line), comma, tab or space")
      ->check(CLI::IsMember({"auto", "comma", "tab", "space"}));
  app.add_flag("--skip-bad", r.skip_bad, "Skip lines with the wrong number of fields, counting them on stderr");
  app.add_flag("--scatter", r.scatter, "Draw points instead of lines");

  app.add_option("--fn", r.formulas, "A formula of x to plot instead of data (repeatable), e.g. 'sin(x)/x'")
      ->type_name("FORMULA")
      ->allow_extra_args(false);
  std::string range, xlim, ylim;
  app.add_option("--range", range, "The interval of x for --fn (default -10:10)")->type_name("LOW:HIGH");
  auto* length = app.add_option("--length", r.length, "Sample points for --fn (default: the plot width)")
                     ->type_name("N");
  auto* step = app.add_option("--step", r.step, "Distance between sample points for --fn")->type_name("S");
  length->excludes(step);

  app.add_option("--title", r.title, "Title above the plot");
  app.add_option("--xlabel", r.xlabel, "Label of the x axis (default: the x column's name)");
  app.add_option("--ylabel", r.ylabel, "Label of the y axis");
  app.add_option("--width", r.width,
                 "Columns of the plot area, or auto to fit the terminal (default: auto on a terminal, else 40)")
      ->type_name("N|auto");
  app.add_option("--height", r.height, "Rows of the plot area")->type_name("N");
  app.add_option("--xlim", xlim, "Limits of the x axis")->type_name("LOW:HIGH");
  app.add_option("--ylim", ylim, "Limits of the y axis")->type_name("LOW:HIGH");
  app.add_option("--xscale", r.xscale, "linear or log10")->check(CLI::IsMember({"linear", "log10"}));
  app.add_option("--yscale", r.yscale, "linear or log10")->check(CLI::IsMember({"linear", "log10"}));
  app.add_option("--xformat", r.xformat, "x tick labels: number, date or datetime (default: from the data)")
      ->check(CLI::IsMember({"number", "date", "datetime"}));
  app.add_option("--canvas", r.canvas, "braille (default), block or ascii")
      ->check(CLI::IsMember({"braille", "block", "ascii"}));
  app.add_option("--border", r.border, "solid, corners, ascii, bold, rounded, double, dashed, dotted or none")
      ->type_name("STYLE");
  app.add_option("--margin", r.margin, "Columns left of the plot")->type_name("N");
  app.add_option("--padding", r.padding, "Columns between tick labels and the border")->type_name("N");
  app.add_flag("--compact", r.compact, "Title and x limits in the border");
  app.add_flag("--compact-labels", r.compact_labels, "Axis labels beside the limits");
  app.add_flag("--no-labels", r.no_labels, "No limits at the axes");
  app.add_flag("--ascii-exponent", r.ascii_exponent, "Write 1e6 instead of 1×10⁶");
  app.add_option("--color", r.color, "always, never or auto (a terminal, and NO_COLOR not set)")
      ->check(CLI::IsMember({"always", "never", "auto"}));

  try {
    app.parse(argc, argv);
    if (!range.empty()) r.range = parse_limits(range, "--range");
    if (!xlim.empty()) r.xlim = parse_limits(xlim, "--xlim");
    if (!ylim.empty()) r.ylim = parse_limits(ylim, "--ylim");
    if (!r.formulas.empty() && !r.files.empty())
      throw std::invalid_argument("give formulas (--fn) or data files, not both");
    if (r.formulas.empty() && (r.range || r.length || r.step))
      throw std::invalid_argument("--range, --length and --step are for formulas given with --fn");
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return {std::nullopt, 0};
  } catch (const CLI::CallForVersion&) {
    std::cout << version << '\n';
    return {std::nullopt, 0};
  } catch (const std::exception& e) {
    std::cerr << "quill-plot: " << quillgraph::printable(e.what()) << "\nRun 'quill-plot --help' for the options.\n";
    return {std::nullopt, 2};
  }
  return {std::move(r), 0};
}

}  // namespace quillplot
