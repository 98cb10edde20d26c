// The rows of a piece of text, whole lines of it: the values of the chosen
// columns, line by line, for a sink to keep or measure.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/columns/Fields.hpp"
#include "platform/columns/Layout.hpp"
#include "platform/columns/PlainLine.hpp"
#include "platform/columns/ReadError.hpp"
#include "platform/columns/Selection.hpp"

namespace columns {

// The smallest and largest finite value of a column, and of its positive values.
struct Span {
  double min = std::numeric_limits<double>::infinity(), max = -std::numeric_limits<double>::infinity();
  double min_positive = std::numeric_limits<double>::infinity(),
         max_positive = -std::numeric_limits<double>::infinity();

  void add(double v) noexcept {
    if (!std::isfinite(v)) return;
    if (v < min) min = v;
    if (v > max) max = v;
    if (v > 0) {
      if (v < min_positive) min_positive = v;
      if (v > max_positive) max_positive = v;
    }
  }
  void merge(const Span& o) noexcept {
    if (o.min < min) min = o.min;
    if (o.max > max) max = o.max;
    if (o.min_positive < min_positive) min_positive = o.min_positive;
    if (o.max_positive > max_positive) max_positive = o.max_positive;
  }
  bool empty() const noexcept { return !(min <= max); }
};

// What stopped a piece: on its line `line` (counted from 0 in the piece).
struct Problem {
  std::size_t line;
  ReadError::Kind kind;
  std::string message;
};

struct PieceResult {
  std::size_t rows = 0, lines = 0, skipped = 0;
  std::optional<Problem> problem;  // the piece stops at its first
};

namespace detail {

template <Separator S, class Sink>
PieceResult parse_lines_with(std::string_view text, const Layout& layout, const Selection& sel, bool skip_bad,
                             Sink& sink) {
  PieceResult r;
  std::vector<double> row(sel.slots());
  const char* p = text.data();
  const char* const end = p + text.size();
  const std::size_t nfields = sel.slot_of.size();
  while (p != end) {
    if (const char* next = sweep_line<S>(p, end, sel, row.data())) {
      p = next;
      ++r.lines;
      for (const auto& [to, from] : sel.copies) row[to] = row[from];
      ++r.rows;
      sink(static_cast<const double*>(row.data()));
      continue;
    }
    const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    const char* line_end = nl ? nl : end;
    std::string_view line(p, static_cast<std::size_t>(line_end - p));
    p = nl ? nl + 1 : end;
    ++r.lines;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!is_data_line(line)) continue;
    std::size_t bad = std::string_view::npos;
    std::string_view bad_text;
    const std::size_t count = for_each_field(line, S, [&](std::size_t i, std::string_view f) {
      if (i < nfields) {
        const int s = sel.slot_of[i];
        if (s >= 0 && !parse_value(f, sel.kinds[static_cast<std::size_t>(s)], end, row[static_cast<std::size_t>(s)]) &&
            bad == std::string_view::npos) {
          bad = i;
          bad_text = f;
        }
      }
      return true;
    });
    if (count == std::string_view::npos) {
      r.problem = Problem{r.lines - 1, ReadError::Kind::quote, "a quote is not closed"};
      return r;
    }
    if (count != nfields) {
      if (skip_bad) {
        ++r.skipped;
        continue;
      }
      r.problem = Problem{r.lines - 1, ReadError::Kind::field_count,
                          std::to_string(count) + (count == 1 ? " field" : " fields") + " where " +
                              (layout.has_header() ? "the header has " : "the first line has ") +
                              std::to_string(nfields)};
      return r;
    }
    if (bad != std::string_view::npos) {
      const ColumnKind k = layout.kinds[bad];
      r.problem = Problem{r.lines - 1, ReadError::Kind::not_a_number,
                          "column " + layout.describe(bad) + ": " +
                              (k == ColumnKind::number ? "not a number" : k == ColumnKind::date ? "not a date" : "not a date and time") +
                              ": \"" + escaped(bad_text) + "\""};
      return r;
    }
    for (const auto& [to, from] : sel.copies) row[to] = row[from];
    ++r.rows;
    sink(static_cast<const double*>(row.data()));
  }
  return r;
}

}  // namespace detail

// Calls sink(values) with the chosen values of each row of `text`, which
// holds whole lines (the last may lack its line end). Blank lines and '#'
// comments are no rows; a line with the wrong number of fields is a problem
// unless `skip_bad`, which counts it instead.
template <class Sink>
PieceResult parse_lines(std::string_view text, const Layout& layout, const Selection& sel, bool skip_bad, Sink&& sink) {
  switch (layout.separator) {
    case Separator::comma: return detail::parse_lines_with<Separator::comma>(text, layout, sel, skip_bad, sink);
    case Separator::tab: return detail::parse_lines_with<Separator::tab>(text, layout, sel, skip_bad, sink);
    default: return detail::parse_lines_with<Separator::whitespace>(text, layout, sel, skip_bad, sink);
  }
}

}  // namespace columns
