/*
 * Translates the command line's plot options into the library's keywords. plot_keywords() builds
 * the set one option at a time through add(), which leaves out nothing itself: the tests before
 * each call decide what goes in. Numbers that arrive as text are read by plot_width() and
 * ticks_value(), which throw std::invalid_argument naming the flag. canvas_kind() stands apart, as
 * the canvas is a type and not a keyword here.
 */
#include "tools/quill-plot/PlotKeywords.hpp"

#include <charconv>
#include <stdexcept>

#include "platform/quillgraph/Quillgraph.hpp"
#include "platform/quillgraph/Text.hpp"

namespace quillplot {

using quillgraph::KeywordSet;
using quillgraph::Symbol;
using quillgraph::Value;

namespace {

void add(KeywordSet& kw, const std::string& name, Value v) { kw = merge(kw, KeywordSet{{name, std::move(v)}}); }

// auto or limits as the symbol, a count as a number.
Value ticks_value(const std::string& text, const std::string& flag) {
  if (text == "auto" || text == "limits") return Symbol(text);
  std::int64_t n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The number must reach the end of the text: "5x" reads as 5 but stops at the x, so it is
  // refused.
  if (ec != std::errc() || end != text.data() + text.size())
    throw std::invalid_argument(flag + " needs auto, limits or a whole number, got \"" + quillgraph::printable(text) +
                                "\"");
  return n;
}

}  // namespace

std::optional<std::int64_t> plot_width(const Request& r) {
  if (r.width.empty() || r.width == "auto") return std::nullopt;
  std::int64_t w = 0;
  const auto [end, ec] = std::from_chars(r.width.data(), r.width.data() + r.width.size(), w);
  if (ec != std::errc() || end != r.width.data() + r.width.size())
    throw std::invalid_argument("--width needs a whole number or auto, got \"" +
                                quillgraph::printable(quillgraph::clipped(r.width, 60)) + "\"");
  return w;
}

quillgraph::KeywordSet plot_keywords(const Request& r) {
  KeywordSet kw;
  if (r.title) add(kw, "title", *r.title);
  if (r.xlabel) add(kw, "xlabel", *r.xlabel);
  if (r.ylabel) add(kw, "ylabel", *r.ylabel);
  if (!r.border.empty()) add(kw, "border", Symbol(r.border));
  // Asked for separately because plot_width() gives nothing for auto, just as for a width not
  // given.
  if (r.width == "auto")
    add(kw, "width", Symbol("auto"));  // fits the terminal
  else if (const auto w = plot_width(r))
    add(kw, "width", *w);
  if (r.height) add(kw, "height", *r.height);
  // Limits are passed on as they stand, NaN included, so open ends have to be filled before this
  // call, as LiveSeries::plot() does.
  if (r.xlim) add(kw, "xlim", *r.xlim);
  if (r.ylim) add(kw, "ylim", *r.ylim);
  if (!r.xscale.empty()) add(kw, "xscale", Symbol(r.xscale));
  if (!r.yscale.empty()) add(kw, "yscale", Symbol(r.yscale));
  if (!r.xformat.empty()) add(kw, "xformat", Symbol(r.xformat));
  // Ticks are added without a test, and empty text would throw, so the request must always hold a
  // value for them.
  add(kw, "xticks", ticks_value(r.xticks, "--xticks"));
  add(kw, "yticks", ticks_value(r.yticks, "--yticks"));
  if (r.margin) add(kw, "margin", *r.margin);
  if (r.padding) add(kw, "padding", *r.padding);
  if (r.compact) add(kw, "compact", true);
  if (r.compact_labels) add(kw, "compact_labels", true);
  if (r.no_labels) add(kw, "labels", false);
  if (r.ascii_exponent) add(kw, "unicode_exponent", false);
  return kw;
}

quillgraph::Type canvas_kind(const Request& r) {
  using namespace quillgraph;
  if (r.canvas == "ascii") return type_of<AsciiCanvas>();
  if (r.canvas == "block") return type_of<BlockCanvas>();
  if (r.canvas == "braille") return type_of<BrailleCanvas>();
  // Any other name, an empty one included, ends here without an error.
  return KEYWORDS.canvas.get();
}

}  // namespace quillplot
