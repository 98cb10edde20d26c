// One line read in a single sweep, each chosen field parsed where it stands:
// the fast way through lines of plain fields. Anything unusual (a comment,
// a blank line, a quote, the wrong number of fields, a field that is no
// value or beyond a double's range) is left to the full reader, which gives
// the same values and the messages.
#pragma once

#include <cmath>
#include <cstddef>
#include <string_view>

#include "platform/columns/Decimal.hpp"
#include "platform/columns/Fields.hpp"
#include "platform/columns/Selection.hpp"

namespace columns::detail {

// Bytes around a field's text that the value ignores.
template <Separator S>
constexpr bool is_gap(char c) noexcept {
  return c == ' ' || (S != Separator::tab && c == '\t');
}

// Bytes that end a field's text.
template <Separator S>
constexpr bool ends_field(char c) noexcept {
  if constexpr (S == Separator::whitespace) return c == ' ' || c == '\t' || c == '\n' || c == '\r';
  else return c == separator_char(S) || c == '\n' || c == '\r';
}

// The values of the chosen fields of the line at p into `row` and the
// offsets of times into `offsets` (by slot); returns where the next line
// starts, or nullptr when the full reader must read this line.
// With `Numbers`, every field is chosen, in its own slot, and holds numbers.
template <Separator S, bool Numbers = false>
[[gnu::flatten]] inline const char* sweep_line(const char* p, const char* end, const Selection& sel, Decimal decimal,
                                              double* row, int* offsets) noexcept {
  const std::size_t fields = sel.slot_of.size();
  {  // a data line: neither blank nor a comment
    const char* q = p;
    while (q != end && (*q == ' ' || *q == '\t')) ++q;
    if (fields == 0 || q == end || *q == '\n' || *q == '\r' || *q == '#') return nullptr;
    if constexpr (S == Separator::whitespace) p = q;
  }
  const char* q = p;
  for (std::size_t i = 0; i < fields; ++i) {
    if constexpr (S == Separator::whitespace) {
      if (i > 0) {
        if (q == end || (*q != ' ' && *q != '\t')) return nullptr;
        while (q != end && (*q == ' ' || *q == '\t')) ++q;
      }
      if (q == end || *q == '\n' || *q == '\r') return nullptr;  // too few fields
    } else if (i > 0) {
      if (q == end || *q != separator_char(S)) return nullptr;
      ++q;
    }
    const char* const start = q;
    const int slot = Numbers ? static_cast<int>(i) : sel.slot_of[i];
    if (Numbers || slot >= 0) {
      double& value = row[slot];
      const ColumnKind kind = Numbers ? ColumnKind::number : sel.kinds[static_cast<std::size_t>(slot)];
      if constexpr (S != Separator::whitespace)
        while (q != end && is_gap<S>(*q)) ++q;
      // An infinity may be a number beyond range: the full reader tells.
      const char* r = kind == ColumnKind::number ? decimal(q, end, value) : nullptr;
      if (r && std::isinf(value)) return nullptr;
      if (r) {
        if constexpr (S != Separator::whitespace)
          while (r != end && is_gap<S>(*r)) ++r;
      }
      if (!r || !(r == end || ends_field<S>(*r))) {  // the full parser on the field's text
        r = start;
        for (; r != end && !ends_field<S>(*r); ++r)
          if (quotes_fields(S) && *r == '"') return nullptr;
        if (read_value(std::string_view(start, static_cast<std::size_t>(r - start)), kind, decimal.point, value,
                       offsets[slot]) != FieldValue::value)
          return nullptr;
      }
      q = r;
    } else {
      for (; q != end && !ends_field<S>(*q); ++q)
        if (quotes_fields(S) && *q == '"') return nullptr;
    }
    if (q != end && *q == '\r' && !(q + 1 == end || q[1] == '\n')) return nullptr;  // a CR inside the line
  }
  if constexpr (S == Separator::whitespace)
    while (q != end && (*q == ' ' || *q == '\t')) ++q;
  if (q != end && *q == '\r') ++q;
  if (q == end) return end;
  return *q == '\n' ? q + 1 : nullptr;
}

}  // namespace columns::detail
