/*
 * Turns the program's arguments into a Request or an exit status. CLI11 writes most values
 * straight into the Request's members, while the intervals arrive as text and pass through
 * parse_limits after the parse. Rules between options are kept in two places: excludes and needs
 * act during the parse, and the checks after it throw std::invalid_argument. Both kinds of failure
 * end in the handlers of the same try block, which write to stderr and give status 2; help and
 * version write to stdout and give 0.
 */
#include "tools/quill-plot/CommandLine.hpp"

#include <CLI/CLI.hpp>

#include <cmath>
#include <iostream>
#include <stdexcept>

#include "contract/NameSuggestion.hpp"
#include "platform/quillgraph/Text.hpp"
#include "tools/quill-plot/HelpLayout.hpp"
#include "tools/quill-plot/LimitsText.hpp"

namespace quillplot {

namespace {

constexpr const char* description =
    "Plots columns of numbers from files or standard input, or formulas of x, as\n"
    "text in the terminal.\n\n"
    "  seq 100 | awk '{print $1, sin($1/10)}' | quill-plot --title wave\n"
    "  quill-plot data.csv -x time -y speed,load --scatter\n"
    "  quill-plot --fn 'sin(x)' --fn 'cos(x)/2' --range 0:6.3\n"
    "  tail -f sensor.log | quill-plot --follow\n\n"
    "CSV, TSV and white-space separated columns are read; a first line of names is\n"
    "a header, whose names label the series. An x column of ISO-8601 dates or\n"
    "times (2026-12-18, 2026-12-18T10:15:00Z) is read as time. Empty fields are\n"
    "gaps. A unit in a column's name (height [m], height (m) or height/m) is written\n"
    "into the axis label, and --xunit/--yunit convert to another. The exit status\n"
    "is 0 when a plot was drawn.\n";

// "--widht": did you mean "--width"?
std::string unknown_option_message(const CLI::App& app, const std::vector<std::string>& extras) {
  // Long and short names get their dashes back here, because CLI11 keeps them without and the
  // argument to compare has them.
  std::vector<std::string> names;
  for (const CLI::Option* opt : app.get_options()) {
    for (const std::string& l : opt->get_lnames()) names.push_back("--" + l);
    for (const std::string& s : opt->get_snames()) names.push_back("-" + s);
  }
  // These views point into the strings of names, so names must be complete before this line; a
  // later push_back could move the strings and leave the views dangling.
  const std::vector<std::string_view> known(names.begin(), names.end());
  for (const std::string& arg : extras) {
    // Plain words and a lone "-" are passed over, so that the message is about the first argument
    // that looks like an option.
    if (arg.size() < 2 || arg[0] != '-') continue;
    // Drops an attached value: "--widht=80" is looked up and shown as "--widht". Without a '='
    // find gives npos and the whole argument stays.
    const std::string flag = arg.substr(0, arg.find('='));
    std::string message = "unknown option " + quillgraph::printable(quillgraph::clipped(flag, 60));
    if (const auto hint = quillgraph::closest_name(flag, known, 2)) message += "; did you mean " + *hint + "?";
    return message;
  }
  // Only reached when no leftover looks like an option; then all of them are listed, separated by
  // spaces.
  std::string list;
  for (const std::string& arg : extras) list += (list.empty() ? "" : " ") + quillgraph::printable(quillgraph::clipped(arg, 60));
  return "unexpected arguments: " + list;
}

}  // namespace

// Declares the options, parses, then checks what CLI11 was not told to check. The options hold
// references to r and to the local strings, so these have to live until the parse is over.
Parsed parse_command_line(int argc, const char* const* argv) {
  Request r;
  CLI::App app(description, "quill-plot");
  app.formatter(help_layout());
  app.set_version_flag("--version", version);
  // Options take over these defaults when they are created, so this has to come before the first
  // add_option.
  app.option_defaults()->always_capture_default(false);

  app.add_option("files", r.files, "Files to read; - or none: standard input")->type_name("FILE...");
  app.add_option("-x,--x", r.x, "The x column, by name or number from 1 (default: the first; with only -y: 1, 2, ...)")
      ->type_name("COLUMN");
  // One value a flag: "-y y data.csv" reads data.csv.
  app.add_option("-y,--y", r.y, "The y columns, by name or number, separated by commas (default: all but x)")
      ->delimiter(',')
      ->allow_extra_args(false)
      ->type_name("COLUMNS");
  // The check stops a misspelt name during the parse; forced_separator would otherwise treat it
  // like auto and say nothing.
  app.add_option("--separator", r.separator, "Between fields: auto (from the first line), comma, tab, space or semicolon")
      ->check(CLI::IsMember({"auto", "comma", "tab", "space", "semicolon"}))
      ->type_name("NAME");
  app.add_flag("--decimal-comma", r.decimal_comma,
               "Numbers are written 2,5 (found by auto in semicolon-separated files whose numbers have a comma)");
  app.add_flag("--skip-bad", r.skip_bad,
               "Skip lines with the wrong number of fields, counting them on stderr; numbers beyond a double's "
               "range become gaps");
  auto* scatter = app.add_flag("-s,--scatter", r.scatter, "Draw points instead of lines");
  auto* hist = app.add_flag("--hist", r.hist, "A histogram of the y column");
  auto* bins = app.add_option("--bins", r.bins, "Bins of --hist (default: by Sturges' rule)")->type_name("N");
  // --bins without --hist is refused during the parse instead of being ignored.
  bins->needs(hist);
  auto* bar = app.add_flag("--bar", r.bar, "Bars: labels from the x column, values from the y column");
  auto* box = app.add_flag("--box", r.box, "A box plot: one box a column");
  auto* stairs = app.add_flag("--stairs", r.stairs, "Draw step lines instead of lines");
  // Makes the five kinds exclude each other in pairs, so "--hist --box" is a usage error. The test
  // for kind != other is needed because CLI11 throws when an option is told to exclude itself.
  for (auto* kind : {scatter, hist, bar, box, stairs})
    for (auto* other : {scatter, hist, bar, box, stairs})
      if (kind != other) kind->excludes(other);
  app.add_flag("--heatmap", r.heatmap, "Draw the input as a matrix, one row of numbers a line, in colors");
  app.add_option("--xunit", r.xunit, "Convert the x axis to this unit (e.g. km), from the unit in the x column's name")
      ->type_name("UNIT");
  app.add_option("--yunit", r.yunit, "Convert the y axis to this unit (e.g. km/h), from the units in the y columns' names")
      ->type_name("UNIT");
  app.add_flag("--grid", r.grid, "One panel a y column, laid out as a grid that fits the terminal");
  app.add_option("--grid-columns", r.grid_columns, "Panels side by side in --grid (default: as many as fit)")
      ->type_name("N");
  app.add_flag("-f,--follow", r.follow,
               "Keep reading a growing file or an open pipe, redrawing the plot in place on a terminal");
  app.add_option("--rate", r.rate, "Redraws a second at most with --follow (default 4)")->type_name("N");
  app.add_option("--window", r.window, "The last N points of each series kept with --follow (default 1000000)")
      ->type_name("N");
  app.add_option("--image", r.image, "Show a PNG or JPEG image: as sixel where the terminal can, else half blocks")
      ->type_name("FILE");
  app.add_option("--sixel", r.sixel, "Images as sixel: auto (when the terminal can), always or never")
      ->check(CLI::IsMember({"auto", "always", "never"}))
      ->type_name("WHEN");

  // Each --fn takes one value, so a word after the formula counts as a file and meets the check
  // for formulas together with files, instead of being read as a second formula.
  app.add_option("--fn", r.formulas, "A formula of x to plot instead of data (repeatable), e.g. 'sin(x)/x'")
      ->type_name("FORMULA")
      ->allow_extra_args(false);
  // Filled by the parse and converted afterwards; an empty string means that the option was not
  // given.
  std::string range, xlim, ylim;
  app.add_option("--range", range, "The interval of x for --fn (default -10:10)")->type_name("LOW:HIGH");
  auto* length = app.add_option("--length", r.length, "Sample points for --fn (default: the plot width; not with --step)")
                     ->type_name("N");
  auto* step = app.add_option("--step", r.step, "Distance between sample points for --fn (not with --length)")
                   ->type_name("S");
  // Both settle how many points are sampled, so giving the two together is an error.
  length->excludes(step);

  app.add_option("-t,--title", r.title, "Title above the plot")->type_name("TEXT");
  app.add_option("--xlabel", r.xlabel, "Label of the x axis (default: the x column's name)")->type_name("TEXT");
  app.add_option("--ylabel", r.ylabel, "Label of the y axis")->type_name("TEXT");
  app.add_option("-w,--width", r.width,
                 "Columns of the plot area, or auto to fit the terminal (default: auto on a terminal, else 40)")
      ->type_name("N|auto");
  // The short name is a capital H because -h belongs to CLI11's own help flag.
  app.add_option("-H,--height", r.height, "Rows of the plot area")->type_name("N");
  app.add_option("--xlim", xlim,
                 "Limits of the x axis: numbers, dates or times; an end left out comes from the data "
                 "(0:, :100, 2025-03-01..2025-06-01)")
      ->type_name("LOW:HIGH");
  app.add_option("--ylim", ylim, "Limits of the y axis (0: leaves the top to the data)")->type_name("LOW:HIGH");
  // The plotting code compares with "log10" and takes anything else as linear, so a typing error
  // has to be caught here.
  app.add_option("--xscale", r.xscale, "linear or log10")->check(CLI::IsMember({"linear", "log10"}))->type_name("SCALE");
  app.add_option("--yscale", r.yscale, "linear or log10")->check(CLI::IsMember({"linear", "log10"}))->type_name("SCALE");
  app.add_option("--xformat", r.xformat, "x tick labels: number, date or datetime (default: from the data)")
      ->check(CLI::IsMember({"number", "date", "datetime"}))
      ->type_name("FORMAT");
  app.add_option("--xticks", r.xticks, "Ticks of the x axis: auto (default), limits or a count")->type_name("auto|limits|N");
  app.add_option("--yticks", r.yticks, "Ticks of the y axis: auto (default), limits or a count")->type_name("auto|limits|N");
  app.add_option("--canvas", r.canvas, "braille (default), block or ascii")
      ->check(CLI::IsMember({"braille", "block", "ascii"}))
      ->type_name("KIND");
  app.add_option("--border", r.border, "solid, corners, ascii, bold, rounded, double, dashed, dotted or none")
      ->type_name("STYLE");
  app.add_option("--margin", r.margin, "Columns left of the plot")->type_name("N");
  app.add_option("--padding", r.padding, "Columns between tick labels and the border")->type_name("N");
  app.add_flag("--compact", r.compact, "Title and x limits in the border");
  app.add_flag("--compact-labels", r.compact_labels, "Axis labels beside the limits");
  app.add_flag("--no-labels", r.no_labels, "No limits at the axes");
  app.add_flag("--ascii-exponent", r.ascii_exponent, "Write 1e6 instead of 1×10⁶, and m s^-2 instead of m s⁻²");
  app.add_option("--color", r.color, "always, never or auto (a terminal, and NO_COLOR not set)")
      ->check(CLI::IsMember({"always", "never", "auto"}))
      ->type_name("WHEN");

  // The handlers are tried in order, and CLI11's help, version and extras exceptions all derive
  // from std::exception. The general handler must therefore stay last, or --help would be reported
  // as an error with status 2.
  try {
    // Throws for --help and --version as well as for errors, so the checks below run only for a
    // request that is to be carried out.
    app.parse(argc, argv);
    if (!range.empty()) r.range = parse_limits(range, "--range");
    // An end left out is kept as NaN until fill_open_ends takes it from the data: "0:" stays 0 and
    // NaN here. --range is for formulas, which have no data to supply an end, so it does not ask
    // for open ends.
    if (!xlim.empty()) r.xlim = parse_limits(xlim, "--xlim", OpenEnds::allowed);
    if (!ylim.empty()) r.ylim = parse_limits(ylim, "--ylim", OpenEnds::allowed);
    if (r.heatmap && !r.formulas.empty()) throw std::invalid_argument("--heatmap draws data, not formulas (--fn)");
    // With a comma in both roles "2,5" could be one number or two fields.
    if (r.decimal_comma && r.separator == "comma")
      throw std::invalid_argument("--decimal-comma needs a separator other than the comma");
    if (!r.formulas.empty() && (r.hist || r.bar || r.box))
      throw std::invalid_argument("--hist, --bar and --box draw data, not formulas (--fn)");
    if (!r.formulas.empty() && !r.files.empty())
      throw std::invalid_argument("give formulas (--fn) or data files, not both");
    // These only describe how a formula is sampled; with data they would have no effect, so they
    // are refused.
    if (r.formulas.empty() && (r.range || r.length || r.step))
      throw std::invalid_argument("--range, --length and --step are for formulas given with --fn");
    if (!r.image.empty() && (!r.files.empty() || !r.formulas.empty()))
      throw std::invalid_argument("give an image (--image) or data, not both");
    // Tested only when given; left unset, the number of panels side by side follows from the
    // space.
    if (r.grid_columns && *r.grid_columns < 1) throw std::invalid_argument("--grid-columns needs at least 1");
    // Written as !(rate > 0) because comparisons with NaN are false, so NaN is refused together
    // with 0 and negative numbers. 1000 itself passes.
    if (!(r.rate > 0) || !std::isfinite(r.rate) || r.rate > 1000)
      throw std::invalid_argument("--rate needs a number of redraws a second above 0, at most 1000");
    if (r.window < 1) throw std::invalid_argument("--window needs at least 1 point");
    if (r.follow && !r.formulas.empty()) throw std::invalid_argument("--follow is for data, not formulas");
    // No file at all is allowed and means standard input.
    if (r.follow && r.files.size() > 1) throw std::invalid_argument("--follow reads one file or standard input");
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return {std::nullopt, 0};
  } catch (const CLI::CallForVersion&) {
    std::cout << version << '\n';
    return {std::nullopt, 0};
  } catch (const CLI::ExtrasError&) {
    std::cerr << "quill-plot: " << unknown_option_message(app, app.remaining()) << "\nRun 'quill-plot --help' for the options.\n";
    return {std::nullopt, 2};
  } catch (const std::exception& e) {
    // The message may quote what the user typed, so it is cut to a bounded length and made
    // printable before it reaches the terminal.
    std::cerr << "quill-plot: " << quillgraph::printable(quillgraph::clipped(e.what(), 1000))
              << "\nRun 'quill-plot --help' for the options.\n";
    return {std::nullopt, 2};
  }
  // Moved, not copied. The options of app still refer to the emptied r, so app must not parse
  // again after this.
  return {std::move(r), 0};
}

}  // namespace quillplot
