/*
 * Draws a grid of values as rows of characters, two cells to a character, and builds the key that
 * explains the colors or shades. Each value passes through fraction, which places it between the
 * style's low and high; the result picks a color from the map, or through level one of four
 * shades. The same style drives the cells and the key, so the two agree. key_columns measures the
 * key without an object, which lets heatmap_plot settle the width before it builds the graphics.
 */
#include "platform/quillgraph/HeatmapGraphics.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/quillgraph/NumberFormat.hpp"
#include "platform/quillgraph/Text.hpp"
#include "platform/quillgraph/Ticks.hpp"

namespace quillgraph {

Owned<Graphics> HeatmapGraphics::clone_graphics() const { return std::make_unique<HeatmapGraphics>(*this); }

namespace {

constexpr const char* shades[] = {"░", "▒", "▓", "█"};
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

bool colored(ColorDepth depth) { return depth == ColorDepth::ansi256 || depth == ColorDepth::truecolor; }

// The five bounds of the four shades, labelled so that neighbours differ.
std::vector<std::string> shade_bounds(double low, double high, bool unicode) {
  // For limits 0 and 1 the bounds are 0, 0.25, 0.5, 0.75 and 1. The last is high itself, free of
  // rounding.
  std::vector<double> bounds;
  // Weighted, so that a span of the whole doubles stays finite.
  for (int k = 0; k <= 4; ++k) bounds.push_back(k == 4 ? high : low * (1 - k / 4.0) + high * (k / 4.0));
  std::vector<std::string> labels(bounds.size());
  // Digits are added until no two neighbouring labels are equal, so a narrow range such as 1000 to
  // 1000.1 gets longer labels than 0 to 1. If 17 digits do not part them, the last labels stand.
  for (int digits = 4; digits <= 17; ++digits) {
    for (std::size_t i = 0; i < bounds.size(); ++i) labels[i] = format_number(bounds[i], unicode, digits);
    bool apart = true;
    for (std::size_t i = 1; i < labels.size(); ++i) apart = apart && labels[i] != labels[i - 1];
    if (apart) break;
  }
  return labels;
}

std::vector<std::string> shade_key(const HeatmapGraphics::Style& s) {
  const std::vector<std::string> b = shade_bounds(s.low, s.high, s.unicode_exponent);
  std::vector<std::string> lines;
  // Counts down so that the highest range comes first, as in the color bar; the decrement inside
  // the test lets the unsigned k reach 0 and stop.
  for (std::size_t k = 4; k-- > 0;) lines.push_back(std::string(shades[k]) + " " + b[k] + " – " + b[k + 1]);
  return lines;
}

std::vector<Tick> bar_ticks(const HeatmapGraphics::Style& s, std::size_t rows) {
  return axis_ticks(Axis{s.low, s.high, Scale::linear}, AxisFormat::number, TickOption::automatic(), rows, true,
                    s.unicode_exponent);
}

}  // namespace

// The style's map must be set before a row or a color bar is drawn in color, as both dereference
// it; its low must be below high.
HeatmapGraphics::HeatmapGraphics(detail::HeatmapCells cells, Style style)
    : cells_(std::move(cells)), style_(std::move(style)) {}

double HeatmapGraphics::at(std::size_t p, std::size_t c) const noexcept {
  // With 5 rows of cells there are 3 character rows and 6 pixel rows. Pixel row 0 then asks for
  // row 5, which does not exist, and gets NaN, so the upper half of the top character stays blank.
  const std::size_t shown = 2 * rows();
  const std::size_t r = shown - 1 - p;  // row 0 of the cells at the bottom
  return r < cells_.rows ? cells_.values[r * cells_.columns + c] : nan;
}

double HeatmapGraphics::fraction(double v) const noexcept {
  // In halves, so that a span of the whole doubles stays finite.
  return (v * 0.5 - style_.low * 0.5) / (style_.high * 0.5 - style_.low * 0.5);
}

// A fraction of 0.6 gives 2. A fraction of 1 would give 4 and is held at 3, so the value high gets
// the darkest shade. The negated test sends NaN and values below low to 0.
std::size_t HeatmapGraphics::level(double v) const noexcept {
  const double f = fraction(v);
  if (!(f > 0)) return 0;
  return std::min<std::size_t>(3, static_cast<std::size_t>(f * 4));
}

void HeatmapGraphics::render_row(std::size_t row, ColorDepth depth, std::string& out) const {
  const bool color = colored(depth);
  for (std::size_t c = 0; c < cells_.columns; ++c) {
    const double top = at(2 * row, c), bottom = at(2 * row + 1, c);
    const bool has_top = !std::isnan(top), has_bottom = !std::isnan(bottom);
    if (!has_top && !has_bottom) {
      out += ' ';
    } else if (!color) {
      // One shade stands for both halves, so it shows their mean, each halved before the sum to
      // keep it from overflowing. Where one half is NaN, the other decides alone.
      const double v = has_top && has_bottom ? top * 0.5 + bottom * 0.5 : has_top ? top : bottom;
      out += shades[level(v)];
    } else if (has_top) {
      // The upper half block takes the top value as foreground and the bottom one as background.
      // Without a bottom value the background is left unset, and the reset keeps it from running
      // into the next character.
      append_sgr(out, style_.map->at(fraction(top)), depth, Layer::foreground);
      if (has_bottom) append_sgr(out, style_.map->at(fraction(bottom)), depth, Layer::background);
      out += "▀";
      out += sgr_reset;
    } else {
      // Only the lower half has a value, so it becomes the foreground of a lower half block and
      // the upper half stays blank.
      append_sgr(out, style_.map->at(fraction(bottom)), depth, Layer::foreground);
      out += "▄";
      out += sgr_reset;
    }
  }
}

std::vector<std::string> HeatmapGraphics::key(ColorDepth depth) const {
  if (!style_.note.empty()) return {printable(style_.note)};
  if (!style_.colorbar) return {};
  if (!colored(depth)) return shade_key(style_);
  const std::size_t n = rows(), shown = 2 * n;
  std::vector<std::string> labels(n);
  // Each tick's cell is used directly as a row index, so it has to be below the n passed to
  // bar_ticks.
  for (Tick& t : bar_ticks(style_, n)) labels[t.cell] = std::move(t.label);
  std::vector<std::string> lines;
  for (std::size_t r = 0; r < n; ++r) {
    std::string line;
    // Two pixels a row, from high at the top to low at the bottom.
    const auto t = [&](std::size_t p) { return 1 - static_cast<double>(p) / static_cast<double>(shown - 1); };
    append_sgr(line, style_.map->at(t(2 * r)), depth, Layer::foreground);
    append_sgr(line, style_.map->at(t(2 * r + 1)), depth, Layer::background);
    line += "▀▀";
    line += sgr_reset;
    if (!labels[r].empty()) line += " " + labels[r];
    lines.push_back(std::move(line));
  }
  return lines;
}

// Takes the wider of the shaded and the colored key, as the depth is not known yet. The 3 counts
// the two blocks and the space before a label; the 1 is the blank between frame and key.
std::size_t HeatmapGraphics::key_columns(const Style& s, std::size_t rows) {
  if (!s.note.empty()) return 1 + display_width(printable(s.note));
  if (!s.colorbar) return 0;
  std::size_t widest = 0;
  for (const std::string& line : shade_key(s)) widest = std::max(widest, display_width(line));
  for (const Tick& t : bar_ticks(s, rows)) widest = std::max(widest, 3 + display_width(t.label));
  return 1 + widest;
}

std::size_t HeatmapGraphics::key_columns() const { return key_columns(style_, rows()); }

HeatmapGraphics HeatmapGraphics::narrowed(std::size_t columns) const {
  // A grid without rows is returned as it is, because reduce_matrix needs at least one row to
  // read.
  if (columns >= cells_.columns || cells_.rows == 0) return *this;
  // The row count is passed unchanged, so only columns are merged. The style keeps its limits, and
  // a value has the same color at either width.
  return HeatmapGraphics(
      detail::reduce_matrix(cells_.values.data(), cells_.rows, cells_.columns, cells_.rows, std::max<std::size_t>(columns, 1)),
      style_);
}

}  // namespace quillgraph
