// The fields of one line of CSV, TSV or white-space separated text, and the
// value of one field.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace columns {

enum class Separator { whitespace, comma, tab };

// What a column holds; dates and date-times are read as seconds since 1970 (UTC).
enum class ColumnKind { number, date, datetime };

// Calls field(index, text) for each field of `line` (which holds no line
// end), while it returns true. A CSV field may be quoted ("1,5"; a doubled
// quote stands for one); `text` is then what stands between the quotes, as
// written. Returns the number of fields, or npos when a quote is not closed.
template <class F>
std::size_t for_each_field(std::string_view line, Separator sep, F&& field) {
  const char* p = line.data();
  const char* const e = p + line.size();
  std::size_t n = 0;
  if (sep == Separator::whitespace) {
    while (true) {
      while (p != e && (*p == ' ' || *p == '\t')) ++p;
      if (p == e) return n;
      const char* q = p;
      while (q != e && *q != ' ' && *q != '\t') ++q;
      if (!field(n++, std::string_view(p, static_cast<std::size_t>(q - p)))) return n;
      p = q;
    }
  }
  const char s = sep == Separator::comma ? ',' : '\t';
  while (true) {
    const char* q = p;
    if (sep == Separator::comma) {
      while (q != e && *q == ' ') ++q;
      if (q != e && *q == '"') {
        const char* start = ++q;
        while (true) {
          while (q != e && *q != '"') ++q;
          if (q == e) return std::string_view::npos;
          if (q + 1 != e && q[1] == '"') {
            q += 2;
            continue;
          }
          break;
        }
        const std::string_view quoted(start, static_cast<std::size_t>(q - start));
        ++q;
        while (q != e && *q == ' ') ++q;
        if (q != e && *q != s) return std::string_view::npos;
        if (!field(n++, quoted)) return n;
        if (q == e) return n;
        p = q + 1;
        continue;
      }
    }
    while (q != e && *q != s) ++q;
    if (!field(n++, std::string_view(p, static_cast<std::size_t>(q - p)))) return n;
    if (q == e) return n;
    p = q + 1;
  }
}

// A quoted field's text with each doubled quote made one.
std::string unquoted(std::string_view field);

// A number: decimal or scientific, optionally signed, inf or nan; spaces
// around it are allowed. An empty field is a missing value: NaN.
bool parse_number(std::string_view field, double& out) noexcept;
// The same, allowed to read memory up to `readable` (at or past the field's
// end) for speed.
bool parse_number(std::string_view field, const char* readable, double& out) noexcept;

// A date or date-time field as seconds since 1970; empty: NaN.
bool parse_time_value(std::string_view field, double& out) noexcept;

// A field of a column of `kind`; memory up to `readable` may be read.
inline bool parse_value(std::string_view field, ColumnKind kind, const char* readable, double& out) noexcept {
  return kind == ColumnKind::number ? parse_number(field, readable, out) : parse_time_value(field, out);
}

// What is wrong with a field that a column of `kind` cannot read: "not a
// number", "not a date", or "not a valid date" for a day that does not exist.
std::string value_problem(ColumnKind kind, std::string_view field);

// The kind a field's text suggests: a number, a date, a date and time, or none.
enum class Looks { number, date, datetime, text };
Looks looks_like(std::string_view field) noexcept;

}  // namespace columns
