/*
 * Joins finished panels into one block of text, each cell filled with blanks so that the lines
 * come out equally wide. The options become a Layout and two gaps, arrange settles the rows and
 * columns, and lay_out measures the cells before rows_of joins the lines. The joining runs a
 * second time for the plain text when some panel has one. Panel i stands in row i / columns and
 * column i % columns, and measuring and drawing must agree on that.
 */
#include "platform/panels/Grid.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "contract/CallLog.hpp"
#include "contract/Errors.hpp"
#include "contract/Options.hpp"
#include "platform/panels/OptionValues.hpp"
#include "platform/panels/PanelError.hpp"
#include "platform/panels/VisibleText.hpp"

namespace panels {

namespace {

using quillgraph::KeywordSet;
using quillgraph::Value;

constexpr std::int64_t max_gap = 1000;

std::size_t dimension(std::int64_t n, const char* which) {
  if (n < 0) throw PanelError(std::string("grid: option 'layout' needs ") + which + " of 0 or more, got " + std::to_string(n));
  return static_cast<std::size_t>(n);
}

// Takes a std::pair or a std::array, as a structured binding opens either. `out` is left alone
// when the value holds another type, so layout_option can try several types on one Layout.
template <class Pair>
bool read_pair(const Value& v, Layout& out) {
  const Pair* p = v.get_if<Pair>();
  if (!p) return false;
  const auto& [rows, columns] = *p;
  out = {dimension(rows, "rows"), dimension(columns, "columns")};
  return true;
}

Layout layout_option(const Value& v) {
  Layout l;
  if (v.is_nothing()) return l;
  if (const Layout* given = v.get_if<Layout>()) return *given;
  if (read_pair<std::pair<int, int>>(v, l) || read_pair<std::pair<std::int64_t, std::int64_t>>(v, l) ||
      read_pair<std::array<int, 2>>(v, l) || read_pair<std::array<std::int64_t, 2>>(v, l))
    return l;
  quillgraph::throw_keyword_type_error("layout", "Layout", v);
}

// Adds the remainder separately, because a + b - 1 could overflow. `b` must not be 0. For 7 panels
// in 3 columns: 2 + 1 = 3 rows.
std::size_t ceil_div(std::size_t a, std::size_t b) { return a / b + (a % b != 0); }

// Rows and columns for n > 0 panels, neither more than the panels need.
Layout arrange(Layout l, std::size_t n) {
  // Settling this case first keeps the divisions below from dividing by 0. For 5 panels,
  // ceil(2.24) gives 3 columns, and then 2 rows.
  if (l.rows == 0 && l.columns == 0) l.columns = static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(n))));
  if (l.columns == 0) l.columns = ceil_div(n, l.rows);
  if (l.rows == 0) l.rows = ceil_div(n, l.columns);
  // Compares by division, as rows * columns could overflow. A 2x2 layout for 5 panels would need
  // ceil(5 / 2) = 3 columns and is refused.
  if (l.columns < ceil_div(n, l.rows))
    throw PanelError("grid: a layout of " + std::to_string(l.rows) + " rows and " + std::to_string(l.columns) +
                     " columns has too few cells for " + std::to_string(n) + " panels");
  // Drops rows and columns that would stay empty, even when asked for: 4x3 for 4 panels becomes
  // 2x3.
  l.columns = std::min(l.columns, n);
  l.rows = ceil_div(n, l.columns);
  return l;
}

// Where the panels go: the columns' widths, the rows' heights and the gaps.
struct Cells {
  Layout layout;
  std::vector<std::size_t> column_width, row_height;
  std::size_t column_gap = 0, line_gap = 0, width = 0;
};

// The lines of the grid, made of the lines of each panel that `of` gives.
std::vector<std::string> rows_of(const std::vector<Panel>& panels, const Cells& cells,
                                 const std::vector<std::string>& (Block::*of)() const noexcept) {
  const Layout& l = cells.layout;
  std::vector<std::string> lines;
  for (std::size_t r = 0; r < l.rows; ++r) {
    if (r > 0)
      for (std::size_t g = 0; g < cells.line_gap; ++g) lines.emplace_back(cells.width, ' ');
    for (std::size_t y = 0; y < cells.row_height[r]; ++y) {
      std::string line;
      line.reserve(cells.width * 4);
      for (std::size_t c = 0; c < l.columns; ++c) {
        if (c > 0) line.append(cells.column_gap, ' ');
        const std::size_t i = r * l.columns + c;
        std::size_t used = 0;
        // The last row can have fewer panels than columns. A missing panel, or one shorter than
        // its row, leaves `used` at 0 and its cell blank. The subtraction below cannot wrap, as
        // column_width holds the widest panel of the column.
        if (i < panels.size() && y < panels[i].height()) {
          line += (panels[i].*of)()[y];
          used = panels[i].width();
        }
        line.append(cells.column_width[c] - used, ' ');
      }
      lines.push_back(std::move(line));
    }
  }
  return lines;
}

// The options are checked before the test for no panels, so a bad one is an error even for an
// empty grid.
void lay_out(const std::vector<Panel>& panels, const KeywordSet& options, std::vector<std::string>& lines,
             std::vector<std::string>& plain, std::size_t& width) {
  auto [layout, gap, row_gap, rest] = quillgraph::take_options(options, quillgraph::option("layout"),
                                                               quillgraph::option("gap"), quillgraph::option("row_gap"));
  detail::refuse_unknown("grid", rest, "layout, gap, row_gap");
  const Layout asked = layout_option(layout);
  const std::size_t column_gap = detail::count_option("grid", "gap", gap, 0, max_gap).value_or(0);
  const std::size_t line_gap = detail::count_option("grid", "row_gap", row_gap, 0, max_gap).value_or(0);
  if (panels.empty()) return;
  const Layout l = arrange(asked, panels.size());

  Cells cells{l, std::vector<std::size_t>(l.columns, 0), std::vector<std::size_t>(l.rows, 0), column_gap, line_gap};
  for (std::size_t i = 0; i < panels.size(); ++i) {
    cells.column_width[i % l.columns] = std::max(cells.column_width[i % l.columns], panels[i].width());
    cells.row_height[i / l.columns] = std::max(cells.row_height[i / l.columns], panels[i].height());
  }
  // With at least one panel there is at least one column, so the subtraction cannot wrap. Widths
  // 10 and 6 with a gap of 2 give 2 + 16 = 18.
  cells.width = column_gap * (l.columns - 1);
  for (std::size_t w : cells.column_width) cells.width += w;
  width = cells.width;
  lines = rows_of(panels, cells, &Block::lines);
  if (std::ranges::any_of(panels, &Block::has_plain_text)) plain = rows_of(panels, cells, &Block::plain_source);
}

}  // namespace

// Shares layout_option and arrange with grid, so both reach the same layout. `rest` is ignored: an
// unknown option or a bad gap, which grid refuses, does not matter here.
std::optional<Layout> grid_layout(std::size_t n, const KeywordSet& options) {
  if (n == 0) return std::nullopt;
  try {
    auto [layout, rest] = quillgraph::take_options(options, quillgraph::option("layout"));
    return arrange(layout_option(layout), n);
  } catch (const PanelError&) {
    return std::nullopt;  // grid itself reports it
  } catch (const quillgraph::TypeError&) {
    return std::nullopt;
  }
}

Grid grid(const std::vector<Panel>& panels) {
  quillgraph::log_call("grid", panels);
  Grid g;
  std::vector<std::string> lines, plain;
  std::size_t width = 0;
  lay_out(panels, KeywordSet{}, lines, plain, width);
  g.assign(std::move(lines), std::move(plain), width);
  return g;
}

Grid grid(const std::vector<Panel>& panels, const KeywordSet& options) {
  quillgraph::log_call_with("grid", options, panels);
  Grid g;
  std::vector<std::string> lines, plain;
  std::size_t width = 0;
  lay_out(panels, options, lines, plain, width);
  g.assign(std::move(lines), std::move(plain), width);
  return g;
}

}  // namespace panels
