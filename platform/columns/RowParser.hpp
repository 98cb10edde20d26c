// The rows of a piece of text, whole lines of it: the values of the chosen
// columns, line by line, for a sink to keep or measure.
#pragma once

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
#include "platform/columns/Span.hpp"
#include "platform/columns/ZoneOffsets.hpp"

namespace columns {

// What stopped a piece: on its line `line` (counted from 0 in the piece).
struct Problem {
  std::size_t line;
  ReadError::Kind kind;
  std::string message;
};

struct PieceResult {
  std::size_t rows = 0, lines = 0, skipped = 0;
  std::optional<Problem> problem;  // the piece stops at its first
  // With skip_bad, fields beyond a double's range are gaps: how many, and the first.
  std::size_t beyond_range = 0;
  std::optional<Problem> first_beyond_range;
  std::vector<ZoneOffsets> zones;  // by slot, of the rows taken; empty when no slot holds times
};

namespace detail {

// The lines of one piece, read one at a time: two pieces read side by side
// keep the processor busy on both while each waits on its own numbers.
template <Separator S, class Sink>
class PieceReader {
 public:
  PieceReader(std::string_view text, const Layout& layout, const Selection& sel, bool skip_bad, Sink& sink)
      : p_(text.data()), end_(text.data() + text.size()), layout_(layout), sel_(sel),
        decimal_{layout.decimal_point()}, skip_bad_(skip_bad), sink_(sink), row_(sel.slots()),
        offsets_(sel.slots(), no_offset) {
    for (std::size_t s = 0; s < sel.kinds.size(); ++s)
      if (sel.kinds[s] != ColumnKind::number) time_slots_.push_back(s);
    if (!time_slots_.empty()) r_.zones.resize(sel.slots());
    numbers_ = time_slots_.empty() && sel.copies.empty();
    for (std::size_t i = 0; i < sel.slot_of.size(); ++i) numbers_ = numbers_ && sel.slot_of[i] == static_cast<int>(i);
  }

  bool done() const noexcept { return p_ == end_; }

  // Reads the next line: in one sweep when it is plain, else in full.
  [[gnu::always_inline]] void step() {
    const char* next = numbers_ ? sweep_line<S, true>(p_, end_, sel_, decimal_, row_.data(), offsets_.data())
                                : sweep_line<S>(p_, end_, sel_, decimal_, row_.data(), offsets_.data());
    if (next) {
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
    for (const auto& [to, from] : sel_.copies) {
      row_[to] = row_[from];
      offsets_[to] = offsets_[from];
    }
    for (std::size_t s : time_slots_)
      if (offsets_[s] != no_offset) r_.zones[s].add(offsets_[s]);
    ++r_.rows;
    sink_(static_cast<const double*>(row_.data()));
  }

  std::string field_problem(std::size_t field, std::string_view what, std::string_view text) const {
    return "column " + layout_.describe(field) + ": " + std::string(what) + ": \"" + escaped(text) + "\"";
  }

  // One line, with its messages; the piece stops at its first problem. Out
  // of line: lines are seldom read so.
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
    std::size_t bad = std::string_view::npos, beyond = std::string_view::npos, beyond_count = 0;
    std::string_view bad_text, beyond_text;
    const std::size_t count = for_each_field(line, S, [&](std::size_t i, std::string_view f) {
      if (i < nfields) {
        const int s = sel.slot_of[i];
        if (s < 0) return true;
        double& v = row[static_cast<std::size_t>(s)];
        const FieldValue got =
            read_value(f, sel.kinds[static_cast<std::size_t>(s)], decimal_.point, v, offsets_[static_cast<std::size_t>(s)]);
        if (got == FieldValue::not_a_value && bad == std::string_view::npos) {
          bad = i;
          bad_text = f;
        } else if (got == FieldValue::beyond_range) {
          v = std::numeric_limits<double>::quiet_NaN();
          ++beyond_count;
          if (beyond == std::string_view::npos) {
            beyond = i;
            beyond_text = f;
          }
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
    const auto not_a_value = [&] {
      const ColumnKind k = layout.kinds[bad];
      stop(Problem{r.lines - 1, ReadError::Kind::not_a_number,
                   field_problem(bad, value_problem(k, bad_text), bad_text)});
    };
    if (bad != std::string_view::npos && bad < beyond) return not_a_value();  // the first field at fault
    if (beyond != std::string_view::npos) {
      Problem problem{r.lines - 1, ReadError::Kind::beyond_range,
                      field_problem(beyond, "beyond the range of a double", beyond_text)};
      if (!skip_bad_) return stop(std::move(problem));
      if (!r.first_beyond_range) r.first_beyond_range = std::move(problem);
      r.beyond_range += beyond_count;
      if (bad != std::string_view::npos) return not_a_value();
    }
    emit();
  }

  const char* p_;
  const char* end_;
  const Layout& layout_;
  const Selection& sel_;
  Decimal decimal_;
  bool skip_bad_;
  Sink& sink_;
  std::vector<double> row_;
  std::vector<int> offsets_;             // by slot, of the times of the line
  std::vector<std::size_t> time_slots_;  // the slots that hold times
  bool numbers_;                         // each field a number, chosen in its own slot
  PieceResult r_;
};

template <Separator S, class Sink>
PieceResult parse_lines_as(std::string_view text, const Layout& layout, const Selection& sel, bool skip_bad,
                           Sink& sink) {
  PieceReader<S, Sink> reader(text, layout, sel, skip_bad, sink);
  while (!reader.done()) reader.step();
  return std::move(reader.result());
}

template <Separator S, class Sink>
void parse_two_as(std::string_view a, std::string_view b, const Layout& layout, const Selection& sel, bool skip_bad,
                  Sink& sink_a, Sink& sink_b, PieceResult& result_a, PieceResult& result_b) {
  PieceReader<S, Sink> ra(a, layout, sel, skip_bad, sink_a), rb(b, layout, sel, skip_bad, sink_b);
  while (!ra.done() && !rb.done()) {
    ra.step();
    rb.step();
  }
  while (!ra.done()) ra.step();
  while (!rb.done()) rb.step();
  result_a = std::move(ra.result());
  result_b = std::move(rb.result());
}

}  // namespace detail

// Calls sink(values) with the chosen values of each row of `text`, which
// holds whole lines (the last may lack its line end). Blank lines and '#'
// comments are no rows; a line with the wrong number of fields is a problem
// unless `skip_bad`, which counts it instead. A field beyond a double's
// range is a problem too, unless `skip_bad`, which makes it a gap and
// counts it.
template <class Sink>
PieceResult parse_lines(std::string_view text, const Layout& layout, const Selection& sel, bool skip_bad, Sink&& sink) {
  switch (layout.separator) {
    case Separator::comma: return detail::parse_lines_as<Separator::comma>(text, layout, sel, skip_bad, sink);
    case Separator::tab: return detail::parse_lines_as<Separator::tab>(text, layout, sel, skip_bad, sink);
    case Separator::semicolon: return detail::parse_lines_as<Separator::semicolon>(text, layout, sel, skip_bad, sink);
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
    case Separator::semicolon:
      return detail::parse_two_as<Separator::semicolon>(a, b, layout, sel, skip_bad, sink_a, sink_b, result_a,
                                                          result_b);
    default:
      return detail::parse_two_as<Separator::whitespace>(a, b, layout, sel, skip_bad, sink_a, sink_b, result_a,
                                                           result_b);
  }
}

}  // namespace columns
