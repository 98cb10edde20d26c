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
#include "platform/columns/PlainDecimalVectors.hpp"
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

// The lines of one piece, read one at a time: two pieces read side by side
// keep the processor busy on both while each waits on its own numbers.
template <Separator S, class Sink, class Scan>
class PieceReader {
 public:
  PieceReader(std::string_view text, const Layout& layout, const Selection& sel, bool skip_bad, Sink& sink)
      : p_(text.data()), end_(text.data() + text.size()), layout_(layout), sel_(sel), skip_bad_(skip_bad),
        sink_(sink), row_(sel.slots()) {}

  bool done() const noexcept { return p_ == end_; }

  // Reads the next line: in one sweep when it is plain, else in full.
  [[gnu::always_inline]] void step() {
    if (const char* next = sweep_line<S, Scan>(p_, end_, sel_, row_.data())) {
      p_ = next;
      ++r_.lines;
      emit();
      return;
    }
    read_in_full();
  }

  PieceResult& result() noexcept { return r_; }

 private:
  void emit() {
    for (const auto& [to, from] : sel_.copies) row_[to] = row_[from];
    ++r_.rows;
    sink_(static_cast<const double*>(row_.data()));
  }

  // One line, with its messages; the piece stops at its first problem. Out
  // of line: lines are seldom read so, and it reads no decimal in vectors.
  [[gnu::noinline]] void read_in_full() {
    const char*& p = p_;
    const char* const end = end_;
    const Selection& sel = sel_;
    const Layout& layout = layout_;
    std::vector<double>& row = row_;
    PieceResult& r = r_;
    const std::size_t nfields = sel.slot_of.size();
    const auto stop = [&](Problem problem) {
      r.problem = std::move(problem);
      p = end;
    };
    const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    const char* line_end = nl ? nl : end;
    std::string_view line(p, static_cast<std::size_t>(line_end - p));
    p = nl ? nl + 1 : end;
    ++r.lines;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!is_data_line(line)) return;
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
    if (count == std::string_view::npos) return stop(Problem{r.lines - 1, ReadError::Kind::quote, "a quote is not closed"});
    if (count != nfields) {
      if (skip_bad_) {
        ++r.skipped;
        return;
      }
      return stop(Problem{r.lines - 1, ReadError::Kind::field_count,
                          std::to_string(count) + (count == 1 ? " field" : " fields") + " where " +
                              (layout.has_header() ? "the header has " : "the first line has ") +
                              std::to_string(nfields)});
    }
    if (bad != std::string_view::npos) {
      const ColumnKind k = layout.kinds[bad];
      return stop(Problem{r.lines - 1, ReadError::Kind::not_a_number,
                          "column " + layout.describe(bad) + ": " + value_problem(k, bad_text) + ": \"" +
                              escaped(bad_text) + "\""});
    }
    emit();
  }

  const char* p_;
  const char* end_;
  const Layout& layout_;
  const Selection& sel_;
  bool skip_bad_;
  Sink& sink_;
  std::vector<double> row_;
  PieceResult r_;
};

template <Separator S, class Sink, class Scan>
PieceResult parse_lines_with(std::string_view text, const Layout& layout, const Selection& sel, bool skip_bad,
                             Sink& sink) {
  PieceReader<S, Sink, Scan> reader(text, layout, sel, skip_bad, sink);
  while (!reader.done()) reader.step();
  return std::move(reader.result());
}

template <Separator S, class Sink, class Scan>
void parse_two_with(std::string_view a, std::string_view b, const Layout& layout, const Selection& sel, bool skip_bad,
                    Sink& sink_a, Sink& sink_b, PieceResult& result_a, PieceResult& result_b) {
  PieceReader<S, Sink, Scan> ra(a, layout, sel, skip_bad, sink_a), rb(b, layout, sel, skip_bad, sink_b);
  while (!ra.done() && !rb.done()) {
    ra.step();
    rb.step();
  }
  while (!ra.done()) ra.step();
  while (!rb.done()) rb.step();
  result_a = std::move(ra.result());
  result_b = std::move(rb.result());
}

#ifdef QUILL_COLUMNS_VECTORS
// The same built for processors with vectors of decimals, with everything
// they call inlined: the decimals are read where the lines are, with no call.
template <Separator S, class Sink>
[[gnu::flatten]] QUILL_VECTOR_TARGET PieceResult parse_lines_in_vectors(std::string_view text, const Layout& layout,
                                                                       const Selection& sel, bool skip_bad,
                                                                       Sink& sink) {
  return parse_lines_with<S, Sink, VectorDecimal>(text, layout, sel, skip_bad, sink);
}
template <Separator S, class Sink>
[[gnu::flatten]] QUILL_VECTOR_TARGET void parse_two_in_vectors(std::string_view a, std::string_view b,
                                                               const Layout& layout, const Selection& sel,
                                                               bool skip_bad, Sink& sink_a, Sink& sink_b,
                                                               PieceResult& result_a, PieceResult& result_b) {
  parse_two_with<S, Sink, VectorDecimal>(a, b, layout, sel, skip_bad, sink_a, sink_b, result_a, result_b);
}
#endif

// parse_lines_with and parse_two_with in the fastest way this processor has.
template <Separator S, class Sink>
PieceResult parse_lines_as(std::string_view text, const Layout& layout, const Selection& sel, bool skip_bad,
                           Sink& sink) {
#ifdef QUILL_COLUMNS_VECTORS
  if (vector_decimals()) return parse_lines_in_vectors<S>(text, layout, sel, skip_bad, sink);
#endif
  return parse_lines_with<S, Sink, AnyDecimal>(text, layout, sel, skip_bad, sink);
}
template <Separator S, class Sink>
void parse_two_as(std::string_view a, std::string_view b, const Layout& layout, const Selection& sel, bool skip_bad,
                  Sink& sink_a, Sink& sink_b, PieceResult& result_a, PieceResult& result_b) {
#ifdef QUILL_COLUMNS_VECTORS
  if (vector_decimals()) return parse_two_in_vectors<S>(a, b, layout, sel, skip_bad, sink_a, sink_b, result_a, result_b);
#endif
  parse_two_with<S, Sink, AnyDecimal>(a, b, layout, sel, skip_bad, sink_a, sink_b, result_a, result_b);
}

}  // namespace detail

// Calls sink(values) with the chosen values of each row of `text`, which
// holds whole lines (the last may lack its line end). Blank lines and '#'
// comments are no rows; a line with the wrong number of fields is a problem
// unless `skip_bad`, which counts it instead.
template <class Sink>
PieceResult parse_lines(std::string_view text, const Layout& layout, const Selection& sel, bool skip_bad, Sink&& sink) {
  switch (layout.separator) {
    case Separator::comma: return detail::parse_lines_as<Separator::comma>(text, layout, sel, skip_bad, sink);
    case Separator::tab: return detail::parse_lines_as<Separator::tab>(text, layout, sel, skip_bad, sink);
    default: return detail::parse_lines_as<Separator::whitespace>(text, layout, sel, skip_bad, sink);
  }
}

// parse_lines on two pieces at once, read side by side, each with its own
// sink and result: faster than one after the other.
template <class Sink>
void parse_two_pieces(std::string_view a, std::string_view b, const Layout& layout, const Selection& sel,
                      bool skip_bad, Sink& sink_a, Sink& sink_b, PieceResult& result_a, PieceResult& result_b) {
  switch (layout.separator) {
    case Separator::comma:
      return detail::parse_two_as<Separator::comma>(a, b, layout, sel, skip_bad, sink_a, sink_b, result_a, result_b);
    case Separator::tab:
      return detail::parse_two_as<Separator::tab>(a, b, layout, sel, skip_bad, sink_a, sink_b, result_a, result_b);
    default:
      return detail::parse_two_as<Separator::whitespace>(a, b, layout, sel, skip_bad, sink_a, sink_b, result_a,
                                                           result_b);
  }
}

}  // namespace columns
