/*
 * Turns the keyword options of a plot into a checked PlotConfig. split_plot_options separates the
 * options for making a plot from the rest, and plot_config then checks the names, reads each value
 * through a helper for its kind, fills gaps from KEYWORDS or the config's own initial values, and
 * at last tests combinations of options. The name lists are shared by the splitting, the checking
 * and the spelling hints, so these agree on what a plot option is. Errors are thrown at the first
 * problem found, and no partly filled config is returned.
 */
#include "platform/quillgraph/PlotOptions.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "contract/CallLog.hpp"
#include "contract/Errors.hpp"
#include "contract/Printable.hpp"
#include "platform/quillgraph/Border.hpp"
#include "platform/quillgraph/Bounds.hpp"
#include "contract/NameSuggestion.hpp"
#include "platform/quillgraph/CanvasKinds.hpp"
#include "platform/quillgraph/Defaults.hpp"
#include "platform/quillgraph/PlotWidth.hpp"
#include "platform/quillgraph/Text.hpp"

namespace quillgraph {

namespace {

// The names that suggest_option may propose. The list is built on the first call and then reused,
// and it includes "canvas", which neither of the two public lists has.
const std::vector<std::string_view>& all_option_names() {
  static const std::vector<std::string_view> all = [] {
    std::vector<std::string_view> names = plot_option_names();
    names.push_back("canvas");
    for (auto n : series_option_names()) names.push_back(n);
    names.push_back("color");  // also a rendering option
    return names;
  }();
  return all;
}

// Being noreturn, it lets the readers below end with this call and no return value.
[[noreturn]] void wrong_kind(std::string_view name, const std::string& kind, const Value& v) {
  throw_keyword_type_error(name, kind, v);
}

std::string text_option(const Value& v, std::string_view name) {
  if (const auto* s = v.get_if<std::string>()) return *s;
  wrong_kind(name, "Text", v);
}

bool bool_option(const Value& v, std::string_view name) {
  if (const auto* b = v.get_if<bool>()) return *b;
  wrong_kind(name, "Bool", v);
}

// The kind is tested before the range, so a value of another kind gets a type error and an integer
// out of range a bounds error naming the option.
std::int64_t int_option(const Value& v, std::string_view name, Bounds bounds) {
  const auto* i = v.get_if<std::int64_t>();
  if (!i) wrong_kind(name, "Int64", v);
  return check_bounds("option '" + std::string(name) + "'", *i, bounds);
}

// A text is converted to a symbol, so :log10 and "log10" mean the same to the options read through
// here.
Symbol symbol_option(const Value& v, std::string_view name) {
  if (const auto* s = v.get_if<Symbol>()) return *s;
  if (const auto* t = v.get_if<std::string>()) return Symbol(*t);
  wrong_kind(name, "Symbol", v);
}

// A number of columns or the symbol `auto` (also as text).
PlotWidth width_option(const Value& v) {
  // The number is not checked against the bounds here; plot_config does that, where it also knows
  // whether the width came from the caller or a default.
  if (const auto* i = v.get_if<std::int64_t>()) return PlotWidth(*i);
  const Symbol* sym = v.get_if<Symbol>();
  const std::string* text = v.get_if<std::string>();
  if ((sym && sym->name() == "auto") || (text && *text == "auto")) return PlotWidth::fit_terminal();
  // A symbol other than :auto is reported as a bad value, while any other text falls through to
  // the error for a wrong kind.
  if (sym) throw std::invalid_argument("option 'width' is a number of columns or :auto, got " + printable(v.repr()));
  wrong_kind("width", "Int64 or :auto", v);
}

Scale scale_option(const Value& v, std::string_view name) {
  const Symbol s = symbol_option(v, name);
  if (s.name() == "linear" || s.name() == "identity") return Scale::linear;
  if (s.name() == "log10") return Scale::log10;
  throw std::invalid_argument("option '" + std::string(name) + "': unknown scale " + v.repr() +
                              " (known: linear, log10)");
}

// Limits as any pair, two-element array or two-element sequence of reals
// (`{20, 26}` in braces is a pair); (0, 0) means "from the data".
std::optional<std::pair<double, double>> limits_option(const Value& v, std::string_view name) {
  // The size is tested as well, so the two reads below cannot go past the end.
  const std::optional<std::vector<double>> numbers = v.numbers(2);
  if (!numbers || numbers->size() != 2) wrong_kind(name, "a pair of reals (low, high)", v);
  const std::pair<double, double> lim((*numbers)[0], (*numbers)[1]);
  // This has to precede the next test, which would refuse (0, 0) for not having low < high.
  if (lim.first == 0 && lim.second == 0) return std::nullopt;
  // Equal limits such as (5, 5) are refused too, since an axis needs a span.
  if (!std::isfinite(lim.first) || !std::isfinite(lim.second) || !(lim.first < lim.second))
    throw std::invalid_argument("option '" + std::string(name) + "' needs finite limits with low < high, got " +
                                v.repr());
  return lim;
}

AxisFormat axis_format_option(const Value& v, std::string_view name) {
  const Symbol s = symbol_option(v, name);
  if (s.name() == "number") return AxisFormat::number;
  if (s.name() == "date") return AxisFormat::date;
  if (s.name() == "datetime") return AxisFormat::datetime;
  throw std::invalid_argument("option '" + std::string(name) + "': unknown format " + v.repr() +
                              " (known: number, date, datetime)");
}

}  // namespace

// An option missing from this list is refused by plot_config before its value is read, and
// split_plot_options sends it to the second set. A new plot option therefore needs its name here
// as well as its reading there.
const std::vector<std::string_view>& plot_option_names() {
  static const std::vector<std::string_view> names = {
      "title",  "xlabel", "ylabel", "border",  "width",          "height", "xlim",           "ylim",
      "xscale", "yscale", "margin", "padding", "compact", "compact_labels", "labels", "unicode_exponent", "xformat",
      "xticks", "yticks"};
  return names;
}

// PlotFrame::series_style accepts these names for both kinds of series and then refuses the one
// that does not fit the kind.
const std::vector<std::string_view>& series_option_names() {
  static const std::vector<std::string_view> names = {"color", "name", "marker", "linestyle"};
  return names;
}

std::pair<KeywordSet, KeywordSet> split_plot_kw(const KeywordSet& kw) {
  log_call_with("split_plot_kw", kw);
  return detail::split_plot_options(kw);
}

std::optional<std::string> suggest_option(std::string_view name) { return closest_name(name, all_option_names()); }

// Goes through the names in kw's order and throws at the first that is not accepted. A plot option
// given to a series, such as "width", gets a message saying where it belongs; other names get a
// spelling hint if there is one. A hint equal to the name itself is dropped, as it would not help.
void check_option_names(const KeywordSet& kw, const std::vector<std::string_view>& accepted,
                        std::string_view operation) {
  for (const Keyword& e : kw) {
    if (std::find(accepted.begin(), accepted.end(), e.name) != accepted.end()) continue;
    const auto& plot_names = plot_option_names();
    std::string message = std::string(operation) + ": unknown option '" + printable(e.name) + "'";
    if (std::find(plot_names.begin(), plot_names.end(), e.name) != plot_names.end())
      message = std::string(operation) + ": the option '" + printable(e.name) +
                "' sets up a new plot; give it where the plot is made";
    else if (auto hint = suggest_option(e.name); hint && *hint != e.name)
      message += "; did you mean '" + *hint + "'?";
    throw KeywordError(message);
  }
}

namespace detail {

// Sorts the names into two lists and then removes each list from a copy of kw, so both results
// keep their entries' values. title, color and width give {title, width} and {color}; unknown
// names land in the second set, to be refused by whoever checks it.
std::pair<KeywordSet, KeywordSet> split_plot_options(const KeywordSet& kw) {
  const auto& plot_names = plot_option_names();
  std::vector<std::string> plot_given, other_given;
  for (const Keyword& e : kw)
    (std::find(plot_names.begin(), plot_names.end(), e.name) != plot_names.end() ? plot_given : other_given)
        .push_back(e.name);
  return {remove_names(kw, other_given), remove_names(kw, plot_given)};
}

PlotConfig plot_config(const Type& canvas, const KeywordSet& kw) {
  // void: an image plot, which has no canvas
  if (canvas != type_of<void>() && !is_canvas_kind(canvas)) make_canvas(canvas, 1, 1);  // throws, naming the type
  // Names are checked before values, so a misspelt option is reported even when another option has
  // a bad value.
  check_option_names(kw, plot_option_names(), "Plot");
  PlotConfig config;
  config.canvas = canvas;
  // Gives a null pointer for an absent option, which the tests below use to choose between the
  // option and its default.
  auto given = [&](std::string_view name) { return kw.find(name); };

  // Unlike the axis labels, the title has no default in KEYWORDS and stays empty when not given.
  if (auto* v = given("title")) config.title = text_option(*v, "title");
  config.xlabel = given("xlabel") ? text_option(*given("xlabel"), "xlabel") : KEYWORDS.xlabel.get();
  config.ylabel = given("ylabel") ? text_option(*given("ylabel"), "ylabel") : KEYWORDS.ylabel.get();
  // A border asked for, by the caller or the defaults, is the one drawn; only
  // the built-in default follows the canvas.
  if (auto* v = given("border"))
    config.border = symbol_option(*v, "border");
  else if (auto b = KEYWORDS.border.get())
    config.border = *b;
  else
    config.border = canvas == type_of<AsciiCanvas>() ? Symbol("ascii") : Symbol("solid");
  // The result is not used. The call covers a border from KEYWORDS as well as one from the caller.
  border_style(config.border);  // throws for an unknown style

  // A number, or `auto`: the output's columns when known, else DEFAULT_WIDTH.
  std::optional<PlotWidth> width;
  if (auto* v = given("width"))
    width = width_option(*v);
  else
    width = KEYWORDS.width.get();
  // A width that fits the terminal holds no number to use. If the output's columns are unknown it
  // is cleared, and the choice below falls back to DEFAULT_WIDTH.
  if (width && width->fits_terminal()) {
    config.fit = output_columns();
    if (!config.fit) width.reset();
  }
  // An empty width must be tested first: after :auto without known columns, given("width") is
  // still true but there is no number to read. The three cases differ in the name the bounds error
  // shows.
  if (!config.fit)
    config.width = static_cast<std::size_t>(
        !width                ? check_bounds("DEFAULT_WIDTH", DEFAULT_WIDTH.get(), width_bounds)
        : given("width")      ? check_bounds("option 'width'", width->columns(), width_bounds)
                              : check_bounds("KEYWORDS.width", width->columns(), width_bounds));
  // The default is checked like the caller's value, so the cast to an unsigned size below starts
  // from a number within height_bounds.
  const std::int64_t height = given("height") ? int_option(*given("height"), "height", height_bounds)
                                              : check_bounds("KEYWORDS.height", KEYWORDS.height.get(), height_bounds);
  config.height = static_cast<std::size_t>(height);

  // Limits of (0, 0) come back as nothing, and PlotFrame then takes them from the data.
  if (auto* v = given("xlim")) config.xlim = limits_option(*v, "xlim");
  if (auto* v = given("ylim")) config.ylim = limits_option(*v, "ylim");
  if (auto* v = given("xscale")) config.xscale = scale_option(*v, "xscale");
  if (auto* v = given("yscale")) config.yscale = scale_option(*v, "yscale");
  if (auto* v = given("xformat")) config.xformat = axis_format_option(*v, "xformat");
  // Tests that combine options wait until the values involved are read, so the order in which the
  // caller gave them does not matter.
  if (config.xformat != AxisFormat::number && config.xscale == Scale::log10)
    throw std::invalid_argument("option 'xformat': a time axis cannot have a log10 scale");
  // Testing the low limit is enough, because limits_option already ensured low < high.
  if (config.xscale == Scale::log10 && config.xlim && config.xlim->first <= 0)
    throw std::invalid_argument("option 'xlim' must be positive on a log10 scale");
  if (config.yscale == Scale::log10 && config.ylim && config.ylim->first <= 0)
    throw std::invalid_argument("option 'ylim' must be positive on a log10 scale");
  // Margin, padding and the switches down to labels have no default in KEYWORDS; when absent they
  // keep PlotConfig's initial values, such as a margin of 3 and a padding of 1.
  if (auto* v = given("margin")) config.margin = int_option(*v, "margin", margin_bounds);
  if (auto* v = given("padding")) config.padding = int_option(*v, "padding", padding_bounds);
  if (auto* v = given("compact")) config.compact = bool_option(*v, "compact");
  if (auto* v = given("compact_labels")) config.compact_labels = bool_option(*v, "compact_labels");
  if (auto* v = given("labels")) config.labels = bool_option(*v, "labels");
  config.xticks = given("xticks") ? TickOption::from_value(*given("xticks"), "xticks") : KEYWORDS.xticks.get();
  config.yticks = given("yticks") ? TickOption::from_value(*given("yticks"), "yticks") : KEYWORDS.yticks.get();
  config.unicode_exponent =
      given("unicode_exponent") ? bool_option(*given("unicode_exponent"), "unicode_exponent")
                                : KEYWORDS.unicode_exponent.get();
  // min_gutter and row_labels have no option and still hold their initial values here.
  return config;
}

}  // namespace detail
}  // namespace quillgraph
