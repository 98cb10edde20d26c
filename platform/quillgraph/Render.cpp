#include "platform/quillgraph/Render.hpp"

#include <algorithm>
#include <vector>

#include "platform/quillgraph/Border.hpp"
#include "platform/quillgraph/NumberFormat.hpp"
#include "platform/quillgraph/Text.hpp"

namespace quillgraph::detail {

namespace {

std::string repeat(std::string_view glyph, std::size_t n) {
  std::string out;
  out.reserve(glyph.size() * n);
  for (std::size_t i = 0; i < n; ++i) out += glyph;
  return out;
}

std::string spaces(std::size_t n) { return std::string(n, ' '); }

std::string colored(const std::string& text, Color c, bool color) {
  return color && !c.is_default() ? c.ansi() + text + ansi_reset : text;
}

void rstrip(std::string& line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
}

// A border run of `width` columns with `label` in its middle, if it fits.
std::string run_with(std::string_view glyph, std::size_t width, const std::string& label) {
  const std::size_t n = display_width(label) + 2;
  if (label.empty() || n > width) return repeat(glyph, width);
  const std::size_t before = (width - n) / 2;
  return repeat(glyph, before) + " " + label + " " + repeat(glyph, width - n - before);
}

}  // namespace

std::string render(const PlotFrame& f, const Graphics& g, ColorDepth depth) {
  const bool color = depth != ColorDepth::none;
  const Border& b = border_style(f.border());
  const std::size_t width = g.columns(), height = g.rows();
  const auto margin = static_cast<std::size_t>(std::max<std::int64_t>(0, f.margin.get()));
  const auto padding = static_cast<std::size_t>(std::max<std::int64_t>(0, f.padding.get()));
  const bool compact = f.compact.get(), compact_labels = f.compact_labels.get();
  const bool unicode = f.unicode_exponent() && !g.ascii_only();

  const std::string title = printable(f.title()), xlabel = printable(f.xlabel()), ylabel = printable(f.ylabel());
  std::string y_top, y_bottom, x_left, x_right;
  if (f.labels()) {
    y_top = format_number(f.y_axis().max, unicode);
    y_bottom = format_number(f.y_axis().min, unicode);
    x_left = format_number(f.x_axis().min, unicode);
    x_right = format_number(f.x_axis().max, unicode);
  }
  const std::size_t tick_width = std::max(display_width(y_top), display_width(y_bottom));
  // The y label stands left of the middle row, or with compact labels above the axis.
  const bool ylabel_beside = !ylabel.empty() && !compact_labels;
  const std::size_t ylabel_width = ylabel_beside ? display_width(ylabel) + 1 : 0;
  std::size_t gutter = margin + ylabel_width + tick_width + padding;
  if (compact_labels && !ylabel.empty()) gutter = std::max(gutter, margin + display_width(ylabel) + 1);
  const std::size_t frame_width = width + 2;

  auto left = [&](const std::string& label_part, const std::string& tick) {
    std::string out = spaces(margin);
    if (ylabel_beside) out += pad(label_part, ylabel_width, Align::left);
    out += pad(tick, gutter - margin - ylabel_width - padding, Align::right);
    return out + spaces(padding);
  };

  std::vector<std::string> lines;
  const bool title_in_border = compact && !title.empty() && display_width(title) + 2 <= width;
  if (!title.empty() && !title_in_border)
    lines.push_back(spaces(gutter) + pad(color ? "\x1b[1m" + title + ansi_reset : title, frame_width, Align::center));

  std::string top = compact_labels && !ylabel.empty() ? spaces(margin) + pad(ylabel, gutter - margin, Align::left)
                                                      : spaces(gutter);
  top += std::string(b.top_left) + (title_in_border ? run_with(b.top, width, title) : repeat(b.top, width)) +
         std::string(b.top_right);
  lines.push_back(top);

  const std::size_t first_row = lines.size();
  for (std::size_t r = 0; r < height; ++r) {
    const std::string& tick = r == 0 ? y_top : r + 1 == height ? y_bottom : std::string();
    std::string line = left(r == height / 2 ? ylabel : std::string(), tick);
    line += b.left;
    g.render_row(r, depth, line);
    line += b.right;
    lines.push_back(line);
  }

  const std::size_t x_ticks = display_width(x_left) + display_width(x_right);
  const bool ticks_in_border = compact && f.labels() && x_ticks + 1 <= width;
  std::string bottom = spaces(gutter) + std::string(b.bottom_left);
  if (ticks_in_border)
    bottom += x_left + repeat(b.bottom, width - x_ticks) + x_right;
  else
    bottom += repeat(b.bottom, width);
  lines.push_back(bottom + std::string(b.bottom_right));

  bool xlabel_done = xlabel.empty();
  if (f.labels() && !ticks_in_border) {
    const std::size_t gap = frame_width > x_ticks ? frame_width - x_ticks : 1;
    std::string middle = spaces(gap);
    if (compact_labels && !xlabel.empty() && display_width(xlabel) + 2 <= gap) {
      middle = pad(xlabel, gap, Align::center);
      xlabel_done = true;
    }
    lines.push_back(spaces(gutter) + x_left + middle + x_right);
  }
  if (!xlabel_done) lines.push_back(spaces(gutter) + pad(xlabel, frame_width, Align::center));

  // The legend stands right of the frame, one entry a line from the first
  // row down; entries beyond the last row continue below it.
  const auto& legend = f.legend();
  for (std::size_t i = 0; i < legend.size(); ++i) {
    const std::size_t at = first_row + i;
    if (at == lines.size()) lines.emplace_back();
    std::string& line = lines[at];
    const std::size_t frame_end = gutter + frame_width;
    if (const std::size_t w = display_width(line); w < frame_end) line += spaces(frame_end - w);
    const LegendEntry& e = legend[i];
    const std::string text = e.marker.empty() ? printable(e.name) : e.marker + " " + printable(e.name);
    line += spaces(std::max<std::size_t>(padding, 1)) + colored(text, e.color, color);
  }

  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    rstrip(lines[i]);
    out += lines[i];
    if (i + 1 < lines.size()) out += '\n';
  }
  return out;
}

}  // namespace quillgraph::detail
