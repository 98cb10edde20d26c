/*
 * Measures everything printed around the graphics area. frame_layout first settles the texts,
 * choosing for each axis between ticks and limit labels, then adds up the gutter from their
 * display widths. frame_columns_needed takes that result and finds the narrowest frame that holds
 * the title and the x axis texts.
 */
#include "platform/quillgraph/FrameLayout.hpp"

#include <algorithm>
#include <tuple>

#include "platform/quillgraph/NumberFormat.hpp"
#include "platform/quillgraph/Text.hpp"
#include "platform/quillgraph/TimeAxis.hpp"

namespace quillgraph::detail {

FrameLayout frame_layout(const PlotFrame& f, bool ascii_graphics, std::size_t columns, std::size_t rows) {
  FrameLayout l;
  // Clamped before the cast, since a negative value would turn into a huge unsigned width.
  l.margin = static_cast<std::size_t>(std::max<std::int64_t>(0, f.margin.get()));
  l.padding = static_cast<std::size_t>(std::max<std::int64_t>(0, f.padding.get()));
  l.compact = f.compact.get();
  l.compact_labels = f.compact_labels.get();
  const bool unicode = f.unicode_exponent() && !ascii_graphics;
  l.title = printable(f.title());
  l.xlabel = printable(f.xlabel());
  l.ylabel = printable(f.ylabel());
  l.x_ticked = f.labels() && f.xticks().kind != TickOption::Kind::limits;
  l.y_ticked = f.labels() && f.yticks().kind != TickOption::Kind::limits;
  if (l.y_ticked) l.y_ticks = axis_ticks(f.y_axis(), AxisFormat::number, f.yticks(), rows, true, unicode);
  if (l.x_ticked) {
    l.x_ticks = axis_ticks(f.x_axis(), f.xformat(), f.xticks(), columns, false, unicode);
    // Before the columns are known: room for the widest limit label.
    const auto [low, high] = format_limits(f.x_axis().min, f.x_axis().max, unicode);
    l.x_tick_need = f.xformat() != AxisFormat::number
                        ? std::max(display_width(format_time(f.x_axis().min, f.xformat())),
                                   display_width(format_time(f.x_axis().max, f.xformat())))
                        : std::max(display_width(low), display_width(high));
  }
  if (f.labels()) {
    if (!l.y_ticked) std::tie(l.y_bottom, l.y_top) = format_limits(f.y_axis().min, f.y_axis().max, unicode);
    // With ticks, x_left and x_right stay empty, and frame_columns_needed relies on x_tick_need
    // instead.
    if (l.x_ticked) {
    } else if (f.xformat() != AxisFormat::number) {
      l.x_left = format_time(f.x_axis().min, f.xformat());
      l.x_right = format_time(f.x_axis().max, f.xformat());
    } else {
      std::tie(l.x_left, l.x_right) = format_limits(f.x_axis().min, f.x_axis().max, unicode);
    }
  }
  // Limit labels are empty on a ticked axis and the tick list is empty otherwise, so one maximum
  // covers both cases.
  std::size_t tick_width = std::max(display_width(l.y_top), display_width(l.y_bottom));
  for (const Tick& t : l.y_ticks) tick_width = std::max(tick_width, display_width(t.label));
  // Row labels replace whatever was chosen for the y axis, so the width measured above is dropped
  // and counted again from them alone.
  if (!f.row_labels().empty()) {
    l.y_top.clear();
    l.y_bottom.clear();
    l.y_ticked = false;  // rows carry their own labels
    l.y_ticks.clear();
    tick_width = 0;
    for (const std::string& label : f.row_labels()) {
      l.row_labels.push_back(printable(label));
      tick_width = std::max(tick_width, display_width(l.row_labels.back()));
    }
  }
  l.ylabel_beside = !l.ylabel.empty() && !l.compact_labels;
  l.ylabel_width = l.ylabel_beside ? display_width(l.ylabel) + 1 : 0;
  // For example, margin 3, a y label of 5 columns plus its space, tick labels of 4 and padding 1
  // give a gutter of 14.
  l.gutter = l.margin + l.ylabel_width + tick_width + l.padding;
  // A compact y label takes no column of its own but must still fit left of the frame: margin 3
  // and a 5-column label need 9, even if the tick labels need only 8.
  if (l.compact_labels && !l.ylabel.empty()) l.gutter = std::max(l.gutter, l.margin + display_width(l.ylabel) + 1);
  // Saved before the plot's minimum is applied, so that label_gutter reports what the labels
  // themselves take.
  l.label_gutter = l.gutter;
  l.gutter = std::max(l.gutter, f.min_gutter());
  return l;
}

std::size_t frame_columns_needed(const FrameLayout& l) {
  std::size_t need = 3;  // two border columns around one of graphics
  need = std::max(need, display_width(l.title));
  need = std::max(need, display_width(l.xlabel));
  need = std::max(need, l.x_tick_need);
  // Both limit labels share one row with at least a space between them: "0" and "100" need 1 + 1 +
  // 3 = 5 columns.
  if (!l.x_left.empty() || !l.x_right.empty())
    need = std::max(need, display_width(l.x_left) + 1 + display_width(l.x_right));
  return need;
}

}  // namespace quillgraph::detail
