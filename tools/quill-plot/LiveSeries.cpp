/*
 * Turns text that arrives piece by piece into a plot of the latest rows. take_lines() cuts off
 * complete lines; they collect in head_ until two carry data, when start() fixes layout, columns
 * and units and replays them through add_row(). Later lines go to add_row() directly, which checks
 * a row before storing it and drops the oldest point beyond the window. finish() takes what is
 * left at the end of the input, and plot() draws the points held at that moment without changing
 * them.
 */
#include "tools/quill-plot/LiveSeries.hpp"

#include <limits>
#include <ranges>
#include <utility>

#include "platform/columns/Fields.hpp"
#include "platform/columns/ReadError.hpp"
#include "tools/quill-plot/AxisEnds.hpp"
#include "tools/quill-plot/HeaderUnits.hpp"
#include "tools/quill-plot/PlotKeywords.hpp"
#include "tools/quill-plot/TimeAxisZone.hpp"

namespace quillplot {

namespace {

using columns::ReadError;

// Longer lines are refused, as when a whole input is read.
constexpr std::size_t longest_line = std::size_t{64} << 20;

// Lines ending in CR LF are split at the LF, which leaves one CR to take off.
std::string_view without_cr(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

// Only a reference to the request is kept, so the Request must outlive this object.
LiveSeries::LiveSeries(const Request& r, std::string source) : r_(r), source_(std::move(source)) {}

bool LiveSeries::take_lines(std::string& text) {
  bool added = false;
  std::size_t begin = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', begin)) {
    // take_line() stands left of the || so that it runs for every line, even once `added` is true.
    added = take_line(without_cr(std::string_view(text).substr(begin, end - begin))) || added;
    begin = end + 1;
  }
  // An unfinished last line stays in `text`; the caller appends to it and calls again.
  text.erase(0, begin);
  if (text.size() > longest_line)
    throw ReadError(source_, line_number_ + 1, ReadError::Kind::line_too_long, "a line longer than 64 MiB");
  return added;
}

bool LiveSeries::finish(std::string& text) {
  bool added = false;
  if (!text.empty()) {
    added = take_line(without_cr(text));
    text.clear();
  }
  // Still no layout here means that a single data line came, so it is read from that line alone.
  // Input with only blank or comment lines starts nothing.
  if (!layout_ && head_data_lines_ > 0) {
    start(head_);
    added = has_points();
  }
  return added;
}

// Before the layout is known, the lines collected are dropped, as they will be read again.
// Afterwards the layout and the points already kept stay, and new rows are added behind them.
void LiveSeries::restart() {
  if (!layout_) {
    head_.clear();
    head_data_lines_ = 0;
    line_number_ = 0;
    return;
  }
  header_again_ = layout_->has_header();
  line_number_ = 0;
}

bool LiveSeries::take_line(std::string_view line) {
  ++line_number_;
  if (!layout_) {
    head_.append(line).push_back('\n');
    // Only data lines count towards the two, but comments and blank lines are kept in head_ as
    // well, so that line numbers come out right.
    if (columns::is_data_line(line) && ++head_data_lines_ == 2) {
      start(head_);
      return has_points();
    }
    return false;
  }
  if (!columns::is_data_line(line)) return false;
  // Comments and blank lines have been left out above, so the flag is used up by the first data
  // line, the repeated header.
  if (std::exchange(header_again_, false)) return false;
  return add_row(line);
}

void LiveSeries::start(std::string_view head) {
  layout_ = columns::detect_layout(head, forced_separator(r_), source_,
                                   r_.decimal_comma ? std::optional(true) : std::nullopt);
  choice_ = choose_columns(r_, *layout_, source_);
  ys_.assign(choice_.y.size(), {});

  // Units from the names, converted as for a whole input.
  auto column = [&](std::size_t field) {
    return AxisColumn{layout_->describe(field),
                      layout_->has_header() ? split_unit(layout_->names[field]) : NamedUnit{}};
  };
  std::vector<AxisColumn> x_columns, y_columns;
  if (choice_.x) x_columns.push_back(column(*choice_.x));
  for (std::size_t f : choice_.y) y_columns.push_back(column(f));
  if (!r_.xunit.empty() && x_columns.empty())
    throw std::invalid_argument("--xunit needs an x column whose name gives its unit");
  const AxisUnits x_axis = axis_units(x_columns, r_.xunit, "--xunit");
  const AxisUnits y_axis = axis_units(y_columns, r_.yunit, "--yunit");
  x_unit_ = x_axis.unit;
  y_unit_ = y_axis.unit;
  // The order must be that of the slots in row_: x first if there is one, then each y. add_row()
  // picks a conversion by slot.
  conversions_ = x_axis.conversions;
  conversions_.insert(conversions_.end(), y_axis.conversions.begin(), y_axis.conversions.end());
  if (choice_.x && layout_->has_header()) x_name_ = x_columns[0].named.name;
  for (std::size_t k = 0; k < choice_.y.size(); ++k) {
    const std::size_t f = choice_.y[k];
    // A header name loses its unit if it has one. Without a header, several series are told apart
    // as "column 2" and so on, while a single one stays unnamed and plot() passes no name for it.
    std::string name = layout_->has_header() ? (y_columns[k].named.unit ? y_columns[k].named.name : layout_->names[f])
                       : choice_.y.size() > 1 ? "column " + std::to_string(f + 1)
                                              : "";
    names_.push_back(std::move(name));
  }
  if (choice_.y.size() == 1 && y_columns[0].named.unit) y_name_ = y_columns[0].named.name;

  // The lines read so far, after the header.
  std::string_view rest = head.substr(std::min(layout_->data_offset, head.size()));
  const std::size_t first_line = layout_->data_line;
  // The counter goes back because the replay counts these lines again: with a data_line of 1, the
  // first replayed line is number 2 in error messages.
  line_number_ = first_line;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    ++line_number_;
    if (columns::is_data_line(line)) add_row(line);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  // `head` is a view of head_, so this must wait until the replay is done.
  head_.clear();
  head_.shrink_to_fit();
}

// Reads the wanted fields into row_ and stores them only when the whole line has passed. A refused
// row therefore leaves xs_ and every deque in ys_ equally long.
bool LiveSeries::add_row(std::string_view line) {
  const std::vector<std::size_t> wanted = choice_.fields();
  row_.assign(wanted.size(), std::numeric_limits<double>::quiet_NaN());
  std::string problem;
  columns::ReadError::Kind kind = ReadError::Kind::not_a_number;
  std::size_t bad = std::string_view::npos;
  bool beyond = false;  // the bad field is a number beyond a double's range
  std::string bad_text;
  int x_offset = columns::no_offset;
  const std::size_t n = columns::for_each_field(line, layout_->separator, [&](std::size_t i, std::string_view field) {
    // No break after a match: one field may fill several slots, say as x and as y.
    for (std::size_t slot = 0; slot < wanted.size(); ++slot) {
      if (wanted[slot] != i) continue;
      double v = 0;
      const std::string text = field.find('"') == std::string_view::npos ? std::string(field) : columns::unquoted(field);
      int offset = columns::no_offset;
      const columns::FieldValue read =
          columns::read_value(text, layout_->kinds[i], layout_->decimal_point(), v, offset);
      if (slot == 0 && choice_.x) x_offset = offset;
      // The first bad field is the one reported. Reading goes on, because the number of fields is
      // needed for the check that comes first.
      if (bad == std::string_view::npos && read != columns::FieldValue::value) {
        bad = i;
        bad_text = text.substr(0, 200);
        beyond = read == columns::FieldValue::beyond_range;
      }
      row_[slot] = conversions_[slot].apply(v);
    }
    return true;
  });
  // As a whole input is read: the count of fields first, then their values.
  if (n == std::string_view::npos) {
    kind = ReadError::Kind::quote;
    problem = "a quote is not closed";
  } else if (n != layout_->fields) {
    kind = ReadError::Kind::field_count;
    problem = std::to_string(n) + (n == 1 ? " field" : " fields") + " where " +
              (layout_->has_header() ? "the header has " : "the first line has ") + std::to_string(layout_->fields);
  } else if (bad != std::string_view::npos) {
    const columns::ColumnKind k = layout_->kinds[bad];
    kind = beyond ? ReadError::Kind::beyond_range : ReadError::Kind::not_a_number;
    problem = "column " + layout_->describe(bad) + ": " +
              (beyond ? std::string("beyond the range of a double") : columns::value_problem(k, bad_text)) + ": \"" +
              columns::escaped(bad_text) + "\"";
  }
  if (!problem.empty()) {
    if (!r_.skip_bad) throw ReadError(source_, line_number_, kind, problem);
    ++skipped_;
    return false;
  }
  const std::size_t window = static_cast<std::size_t>(r_.window);
  const bool has_x = choice_.x.has_value();
  if (x_offset != columns::no_offset) x_zones_.add(x_offset);
  // The index goes on when old points are dropped: with a window of 3, five rows leave x at 3, 4,
  // 5. Skipped rows don't advance it.
  xs_.push_back(has_x ? row_[0] : next_index_);
  next_index_ += 1;
  for (std::size_t k = 0; k < ys_.size(); ++k) ys_[k].push_back(row_[k + (has_x ? 1 : 0)]);
  // Each call adds one point, so dropping one is enough to keep to the window.
  if (xs_.size() > window) {
    xs_.pop_front();
    for (auto& y : ys_) y.pop_front();
  }
  return true;
}

quillgraph::Plot<quillgraph::Canvas> LiveSeries::plot() const {
  using quillgraph::KeywordSet;
  if (!has_points()) throw ReadError(source_, 0, ReadError::Kind::empty, "no data to plot");
  Span x_span, y_span;
  const double shift = zone_shift(x_zones_);  // times shown in their one offset
  for (double x : xs_) x_span.add(x + shift);
  for (const auto& y : ys_)
    for (double v : y) y_span.add(v);
  const bool xlog = r_.xscale == "log10", ylog = r_.yscale == "log10";
  // A copy, since the limits are changed for this drawing only; r_ keeps its open ends, which are
  // filled anew from the data each time.
  Request limited = r_;
  // Shifted before the open ends are filled: NaN plus the shift is still NaN, and x_span already
  // holds shifted times, so an end taken from it must not be shifted again.
  if (limited.xlim) {
    limited.xlim->first += shift;
    limited.xlim->second += shift;
  }
  fill_open_ends(limited.xlim, x_span, xlog, "--xlim");
  fill_open_ends(limited.ylim, y_span, ylog, "--ylim");
  KeywordSet kw = plot_keywords(limited);
  const columns::ColumnKind x_kind = choice_.x ? layout_->kinds[*choice_.x] : columns::ColumnKind::number;
  if (r_.xformat.empty() && x_kind != columns::ColumnKind::number)
    kw = merge(kw, KeywordSet{{"xformat", quillgraph::Symbol(x_kind == columns::ColumnKind::date ? "date" : "datetime")}});
  kw = merge(kw, unit_label_keywords(r_, x_kind == columns::ColumnKind::number ? x_name_ : zoned_name(x_name_, x_zones_),
                                     x_unit_, y_unit_, y_name_));
  quillgraph::Plot plot(ends(x_span, xlog), ends(y_span, ylog), quillgraph::nothing, canvas_kind(r_), kw);
  for (std::size_t k = 0; k < ys_.size(); ++k) {
    const KeywordSet series_kw = names_[k].empty() ? KeywordSet{} : KeywordSet{{"name", names_[k]}};
    // Generic because xs is either the deque itself or a view that adds the shift to each time.
    const auto draw = [&](const auto& xs) {
      if (r_.scatter)
        quillgraph::scatterplot(plot, xs, ys_[k], series_kw);
      else
        quillgraph::lineplot(plot, xs, ys_[k], series_kw);
    };
    if (shift != 0)
      draw(xs_ | std::views::transform([shift](double x) { return x + shift; }));
    else
      draw(xs_);
  }
  return plot;
}

}  // namespace quillplot
