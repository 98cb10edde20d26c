/*
 * Draws a text into a box, as a list of lines of equal width. Each constructor logs the call, lets
 * settings check the options, has draw choose the size and cut the text, and hands the lines to
 * assign. draw calls boxed once for the text and once more for the plain text, if given, with the
 * same width and number of rows, so that the two drawings can stand in for each other.
 */
#include "platform/panels/Panel.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "contract/CallLog.hpp"
#include "contract/Options.hpp"
#include "contract/Symbol.hpp"
#include "platform/panels/BoxStyle.hpp"
#include "platform/panels/OptionValues.hpp"
#include "platform/panels/PanelError.hpp"
#include "platform/panels/VisibleText.hpp"

namespace panels {

namespace {

using quillgraph::KeywordSet;
using quillgraph::option;
using quillgraph::Value;
using detail::Align;

// Shown in the error for an unknown option. A new option must be added here and, at the same
// position, in both the bindings and the take_options call in settings.
constexpr std::string_view known_options =
    "style, fit, width, height, padding, justify, title, title_align, subtitle, subtitle_align";
// Limits the sizes asked for; a fitted width can be larger.
constexpr std::int64_t max_size = 10000, max_padding = 1000;

struct Settings {
  BoxStyle style = ROUNDED;
  bool fit = false;
  std::optional<std::size_t> width, height;
  std::size_t padding = 1;
  Align justify = Align::left;
  std::string title, subtitle;
  Align title_align = Align::center, subtitle_align = Align::center;
};

// The returned copy still views the characters of the style it came from, so they must stay alive
// until the box is drawn.
BoxStyle style_option(const Value& v) {
  if (v.is_nothing()) return ROUNDED;
  if (const auto* s = v.get_if<BoxStyle>()) return checked(*s);
  if (const auto* s = v.get_if<quillgraph::Symbol>()) return box_style(s->name());
  if (const auto* s = v.get_if<std::string>()) return box_style(*s);
  quillgraph::throw_keyword_type_error("style", "BoxStyle", v);
}

Settings settings(const KeywordSet& k) {
  auto [style, fit, width, height, padding, justify, title, title_align, subtitle, subtitle_align, rest] =
      quillgraph::take_options(k, option("style"), option("fit"), option("width"), option("height"),
                               option("padding"), option("justify"), option("title"), option("title_align"),
                               option("subtitle"), option("subtitle_align"));
  detail::refuse_unknown("Panel", rest, known_options);
  Settings s;
  s.style = style_option(style);
  s.fit = detail::bool_option("fit", fit, false);
  s.width = detail::count_option("Panel", "width", width, 2, max_size);
  s.height = detail::count_option("Panel", "height", height, 2, max_size);
  s.padding = detail::count_option("Panel", "padding", padding, 0, max_padding).value_or(1);
  s.justify = detail::align_option("Panel", "justify", justify, Align::left);
  s.title = detail::text_option("title", title);
  s.title_align = detail::align_option("Panel", "title_align", title_align, Align::center);
  s.subtitle = detail::text_option("subtitle", subtitle);
  s.subtitle_align = detail::align_option("Panel", "subtitle_align", subtitle_align, Align::center);
  return s;
}

// Appends a string n times, as a glyph can be several bytes long.
void repeat(std::string& out, std::string_view glyph, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) out += glyph;
}

// Columns a title needs in a border line: a glyph and a space each side.
std::size_t label_room(const std::string& label) { return label.empty() ? 0 : display_width(label) + 4; }

// A border line: corners around `inner` columns of `glyph`, with `label` set into it.
std::string border_line(std::string_view first, std::string_view glyph, std::string_view last, std::size_t inner,
                        const std::string& label, Align align) {
  std::string out(first);
  // The 4 columns are a glyph and a space on each side, as in label_room. With fewer than 4
  // inside, the label is cut to nothing and the border is drawn plain.
  VisibleLine shown = cut(VisibleLine{label, display_width(label)}, inner >= 4 ? inner - 4 : 0);
  // Gives up one more column for the mark. With 10 columns inside, "greeting" is cut to the 6 of
  // "greeti", then to "greet" and the mark.
  if (shown.width > 0 && shown.width < display_width(label)) {  // cut: mark it
    shown = cut(shown, shown.width - 1);
    shown.text += "…";
    ++shown.width;
  }
  if (shown.width == 0) {
    repeat(out, glyph, inner);
  } else {
    const std::size_t free = inner - shown.width - 2;
    // `free` is at least 2 here, so a glyph is left on both sides of the label. An odd column goes
    // to the right when centered: 5 free columns split into 2 and 3.
    const std::size_t before = align == Align::left ? 1 : align == Align::right ? free - 1 : free / 2;
    repeat(out, glyph, before);
    out += ' ';
    out += shown.text;
    out += ' ';
    repeat(out, glyph, free - before);
  }
  out += last;
  return out;
}

struct Drawn {
  std::vector<std::string> lines, plain;
  std::size_t width = 0;
};

// The box around `content`: `rows` lines of it between the two border lines.
std::vector<std::string> boxed(const std::vector<VisibleLine>& content, std::size_t rows, std::size_t width,
                               const Settings& s) {
  // Needs a width of at least 2 + 2 * padding, which draw checks, or these would wrap. A width of
  // 80 with a padding of 1 gives 78 and 76.
  const std::size_t inner = width - 2, room = inner - 2 * s.padding;
  std::vector<std::string> lines;
  lines.reserve(rows + 2);
  lines.push_back(border_line(s.style.top_left, s.style.top, s.style.top_right, inner, s.title, s.title_align));
  const std::string padding(s.padding, ' ');
  for (std::size_t r = 0; r < rows; ++r) {
    // The lines were read up to the full panel width, so they can still be wider than the room
    // inside. Rows past the end of the text are blank.
    const VisibleLine line = r < content.size() ? cut(content[r], room) : VisibleLine{};
    const std::size_t free = room - line.width;
    const std::size_t before = s.justify == Align::left ? 0 : s.justify == Align::right ? free : free / 2;
    std::string out;
    out.reserve(line.text.size() + inner + 8);
    out += s.style.left;
    out += padding;
    out.append(before, ' ');
    out += line.text;
    out.append(free - before, ' ');
    out += padding;
    out += s.style.right;
    lines.push_back(std::move(out));
  }
  lines.push_back(
      border_line(s.style.bottom_left, s.style.bottom, s.style.bottom_right, inner, s.subtitle, s.subtitle_align));
  return lines;
}

std::size_t widest(const std::vector<VisibleLine>& content) {
  std::size_t w = 0;
  for (const VisibleLine& line : content) w = std::max(w, line.width);
  return w;
}

// The box, and the box of the plain text when there is one.
Drawn draw(std::string_view text, std::optional<std::string_view> plain_text, const Settings& s) {
  // With a fixed size, only what shows is read.
  const std::size_t columns = s.width ? *s.width : s.fit ? npos : DEFAULT_WIDTH;
  // settings allows no height below 2, so this cannot wrap. A height of 2 leaves just the borders.
  const std::size_t count = s.height ? *s.height - 2 : npos;
  const std::vector<VisibleLine> content = visible_lines(text, count, columns);
  std::vector<VisibleLine> plain_content;
  if (plain_text) plain_content = visible_lines(*plain_text, count, columns);
  // Measures both texts, so that a fitted box has room for the wider one.
  const std::size_t content_width = std::max(widest(content), widest(plain_content));

  Drawn d;
  // The final 2 are the side borders. Fitting "hello" with a padding of 1 and the title "greeting"
  // takes max(5 + 2, 8 + 4) + 2 = 14 columns, so the title is not cut.
  if (s.width)
    d.width = *s.width;
  else if (s.fit)
    d.width = std::max({content_width + 2 * s.padding, label_room(s.title), label_room(s.subtitle)}) + 2;
  else
    d.width = DEFAULT_WIDTH;
  // A fitted width passes by construction. The default of 80 fails from a padding of 40 on, which
  // needs 82.
  if (d.width < 2 + 2 * s.padding)
    throw PanelError("Panel: a width of " + std::to_string(d.width) + " leaves no room inside a padding of " +
                     std::to_string(s.padding) + " (at least " + std::to_string(2 + 2 * s.padding) + ")");
  // The shorter text is filled up with blank rows to the height of the longer one. Without a fixed
  // height, an empty text still gets one row.
  const std::size_t rows = s.height ? *s.height - 2 : std::max(content.size(), plain_content.size());
  d.lines = boxed(content, rows, d.width, s);
  if (plain_text) d.plain = boxed(plain_content, rows, d.width, s);
  return d;
}

}  // namespace

// Checks the options as the constructors do, so a bad one throws here too. Titles are not counted,
// though a long one can widen a fitted panel further.
std::size_t frame_columns(const KeywordSet& options) { return 2 + 2 * settings(options).padding; }

Panel::Panel(std::string_view text) {
  // The test spares the copy of the text when no call log is active.
  if (quillgraph::call_log_active()) quillgraph::log_call("Panel", std::string(text));
  Drawn d = draw(text, std::nullopt, settings(KeywordSet{}));
  assign(std::move(d.lines), std::move(d.plain), d.width);
}

Panel::Panel(std::string_view text, const KeywordSet& options) {
  if (quillgraph::call_log_active()) quillgraph::log_call_with("Panel", options, std::string(text));
  Drawn d = draw(text, std::nullopt, settings(options));
  assign(std::move(d.lines), std::move(d.plain), d.width);
}

// An empty `plain_text` still counts as given and is drawn as a blank box; the other constructors
// pass no plain text at all.
Panel::Panel(std::string_view text, std::string_view plain_text, const KeywordSet& options) {
  if (quillgraph::call_log_active())
    quillgraph::log_call_with("Panel", options, std::string(text), std::string(plain_text));
  Drawn d = draw(text, plain_text, settings(options));
  assign(std::move(d.lines), std::move(d.plain), d.width);
}

}  // namespace panels
