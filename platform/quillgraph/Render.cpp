/*
 * Builds the plot as a list of lines, top to bottom, and joins them at the end. `frame_layout`
 * settles labels, ticks and the gutter first; title, top border, graphics rows, bottom border, x
 * labels and notes are then pushed in order. The key and the legend come last because they are
 * appended to lines that already exist, counted from `first_row`. Positions are display columns,
 * and unsigned differences rely on the layout's widths and tick order.
 */
#include "platform/quillgraph/Render.hpp"

#include <algorithm>
#include <vector>

#include "platform/quillgraph/Border.hpp"
#include "platform/quillgraph/FrameLayout.hpp"
#include "platform/quillgraph/Text.hpp"

namespace quillgraph::detail {

namespace {

std::string repeat(std::string_view glyph, std::size_t n) {
  std::string out;
  // Reserves bytes, not columns: a border glyph may take several bytes.
  out.reserve(glyph.size() * n);
  for (std::size_t i = 0; i < n; ++i) out += glyph;
  return out;
}

std::string spaces(std::size_t n) { return std::string(n, ' '); }

std::string colored(const std::string& text, Color c, ColorDepth depth) {
  return depth != ColorDepth::none && !c.is_default() ? c.ansi(depth) + text + ansi_reset : text;
}

void rstrip(std::string& line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
}

// A border run of `width` columns with `label` in its middle, if it fits.
std::string run_with(std::string_view glyph, std::size_t width, const std::string& label) {
  const std::size_t n = display_width(label) + 2;
  if (label.empty() || n > width) return repeat(glyph, width);
  // An odd remainder goes to the right: a label of 3 in a width of 20 takes 5 with its spaces,
  // leaving 7 glyphs before and 8 after.
  const std::size_t before = (width - n) / 2;
  return repeat(glyph, before) + " " + label + " " + repeat(glyph, width - n - before);
}

}  // namespace

std::string render(const PlotFrame& f, const Graphics& g, ColorDepth depth) {
  const bool color = depth != ColorDepth::none;
  const Border& b = border_style(f.border());
  const std::size_t width = g.columns(), height = g.rows();
  const FrameLayout l = frame_layout(f, g.ascii_only(), width, height);
  const std::size_t margin = l.margin, padding = l.padding, gutter = l.gutter;
  const bool compact = l.compact, compact_labels = l.compact_labels, ylabel_beside = l.ylabel_beside;
  const std::size_t ylabel_width = l.ylabel_width;
  const std::string &title = l.title, &xlabel = l.xlabel, &ylabel = l.ylabel;
  const std::string &y_top = l.y_top, &y_bottom = l.y_bottom, &x_left = l.x_left, &x_right = l.x_right;
  const std::size_t frame_width = width + 2;

  // The part of a row left of the frame: margin, y label, right-aligned tick label, padding. The
  // tick label gets what the other parts leave of the gutter, so the gutter must be at least their
  // sum.
  auto left = [&](const std::string& label_part, const std::string& tick) {
    std::string out = spaces(margin);
    if (ylabel_beside) out += pad(label_part, ylabel_width, Align::left);
    out += pad(tick, gutter - margin - ylabel_width - padding, Align::right);
    return out + spaces(padding);
  };

  std::vector<std::string> lines;
  // The same condition under which `run_with` writes its label; a looser one here would lose the
  // title altogether.
  const bool title_in_border = compact && !title.empty() && display_width(title) + 2 <= width;
  if (!title.empty() && !title_in_border)
    lines.push_back(spaces(gutter) + pad(color ? "\x1b[1m" + title + ansi_reset : title, frame_width, Align::center));

  // With compact labels the y label stands in the gutter of the top border's line.
  std::string top = compact_labels && !ylabel.empty() ? spaces(margin) + pad(ylabel, gutter - margin, Align::left)
                                                      : spaces(gutter);
  top += std::string(b.top_left) + (title_in_border ? run_with(b.top, width, title) : repeat(b.top, width)) +
         std::string(b.top_right);
  lines.push_back(top);

  // The label and mark of each row with a y tick.
  std::vector<const Tick*> y_tick_at(height, nullptr);
  // The pointers refer into `l`, which outlives the loop below; each cell must be less than
  // `height`.
  for (const Tick& t : l.y_ticks) y_tick_at[t.cell] = &t;

  const std::size_t first_row = lines.size();
  for (std::size_t r = 0; r < height; ++r) {
    // Row labels come first, then placed ticks, then the two limits at the first and last rows.
    // With a single row the top limit is the one shown.
    const std::string& tick = r < l.row_labels.size() ? l.row_labels[r]
                              : l.y_ticked            ? (y_tick_at[r] ? y_tick_at[r]->label : std::string())
                              : r == 0                ? y_top
                              : r + 1 == height       ? y_bottom
                                                      : std::string();
    // Of 15 rows the label stands on row 7, of 4 on row 2, counting from 0. `left` ignores it when
    // it does not go beside the ticks.
    std::string line = left(r == height / 2 ? ylabel : std::string(), tick);
    line += y_tick_at[r] ? b.left_tick : b.left;
    g.render_row(r, depth, line);
    line += b.right;
    lines.push_back(line);
  }

  const std::size_t x_ticks = display_width(x_left) + display_width(x_right);
  // The limits go into the border only if at least one border glyph remains between them.
  const bool ticks_in_border = compact && f.labels() && !l.x_ticked && x_ticks + 1 <= width;
  std::string bottom = spaces(gutter) + std::string(b.bottom_left);
  if (ticks_in_border) {
    bottom += x_left + repeat(b.bottom, width - x_ticks) + x_right;
  } else {
    std::size_t column = 0;
    // Ticks must come in increasing cells. With cells 3 and 10 in a width of 12, the runs are 3, 6
    // and 1 glyphs around two marks, 12 columns in all.
    for (const Tick& t : l.x_ticks) {
      bottom += repeat(b.bottom, t.cell - column) + std::string(b.bottom_tick);
      column = t.cell + 1;
    }
    bottom += repeat(b.bottom, width - column);
  }
  lines.push_back(bottom + std::string(b.bottom_right));

  bool xlabel_done = xlabel.empty();
  if (l.x_ticked) {
    // Each label where place_ticks put it, from the left border's column.
    std::string row = spaces(gutter);
    // `at` is the column where the text written so far ends, so labels must not overlap.
    std::size_t at = 0;
    for (const Tick& t : l.x_ticks) {
      if (t.label.empty()) continue;
      row += spaces(t.start - at) + t.label;
      at = t.start + display_width(t.label);
    }
    lines.push_back(row);
  } else if (f.labels() && !ticks_in_border) {
    // The limits line up with the frame's outer edges. With a width of 40 and limits "0" and "10",
    // the gap is 42 - 3 = 39, which holds an x label of up to 37. Limits too wide for the frame
    // still get one space between them.
    const std::size_t gap = frame_width > x_ticks ? frame_width - x_ticks : 1;
    std::string middle = spaces(gap);
    if (compact_labels && !xlabel.empty() && display_width(xlabel) + 2 <= gap) {
      middle = pad(xlabel, gap, Align::center);
      xlabel_done = true;
    }
    lines.push_back(spaces(gutter) + x_left + middle + x_right);
  }
  if (!xlabel_done) lines.push_back(spaces(gutter) + pad(xlabel, frame_width, Align::center));
  // A plot fitted to some columns keeps its notes and a legend below it within them.
  const std::optional<std::size_t>& fit = f.fit_columns();
  // Columns right of the gutter, at least 1. The 0 of a plot without a fit is never used, as both
  // uses below require one.
  const std::size_t room = !fit ? 0 : *fit > gutter ? *fit - gutter : 1;
  for (const std::string& note : f.notes()) {
    if (!fit) {
      lines.push_back(spaces(gutter) + printable(note));
      continue;
    }
    for (const std::string& part : wrapped(printable(note), room)) lines.push_back(spaces(gutter) + part);
  }

  // The graphics' key (a heatmap's color bar) stands right of the frame,
  // from its first row down.
  const std::vector<std::string> key = g.key(depth);
  for (std::size_t i = 0; i < key.size(); ++i) {
    const std::size_t at = first_row + i;
    // `at` grows by one a turn from a row that exists, so a single new line is enough whenever it
    // passes the end.
    if (at == lines.size()) lines.emplace_back();
    std::string& line = lines[at];
    const std::size_t end = gutter + frame_width + 1;
    if (const std::size_t w = display_width(line); w < end) line += spaces(end - w);
    line += key[i];
  }

  // The legend stands right of the frame, one entry a line from the first
  // row down; entries beyond the last row continue below it. A plot fitted
  // to the terminal whose legend would go past its edge has it below.
  const auto& legend = f.legend();
  const std::size_t frame_end = gutter + frame_width, gap = std::max<std::size_t>(padding, 1);
  std::vector<std::string> entries;
  std::size_t widest = 0;
  for (const LegendEntry& e : legend) {
    // An entry's marker wins; otherwise the sample depends on whether the output has color.
    const std::string& glyph = !e.marker.empty() ? e.marker : color ? e.solid_sample : e.sample;
    entries.push_back(glyph.empty() ? printable(e.name) : glyph + " " + printable(e.name));
    widest = std::max(widest, display_width(entries.back()));
  }
  // Decided once by the widest entry, so the legend is never split between beside and below. With
  // the frame ending at 60 and a gap of 3, an entry of 17 just fits 80 columns and one of 18 sends
  // the whole legend below.
  const bool below = !legend.empty() && fit && frame_end + gap + widest > *fit;
  for (std::size_t i = 0; i < legend.size(); ++i) {
    if (below) {
      // Cut before coloring, so that the escape sequences are not cut and the reset stays in
      // place.
      lines.push_back(spaces(gutter) + colored(cut_to(entries[i], room), legend[i].color, depth));
      continue;
    }
    const std::string text = colored(entries[i], legend[i].color, depth);
    const std::size_t at = first_row + i;
    if (at == lines.size()) lines.emplace_back();
    std::string& line = lines[at];
    // Lines already past the frame, such as those with a key, are not padded; the entry follows
    // their text.
    if (const std::size_t w = display_width(line); w < frame_end) line += spaces(frame_end - w);
    line += spaces(gap) + text;
  }

  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    rstrip(lines[i]);
    out += lines[i];
    // No newline after the last line; the caller adds one if it wants it.
    if (i + 1 < lines.size()) out += '\n';
  }
  return out;
}

}  // namespace quillgraph::detail
