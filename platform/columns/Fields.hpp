// The fields of one line of CSV, TSV or white-space separated text, and the
// value of one field.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace columns {

enum class Separator { whitespace, comma, tab, semicolon };

// The byte between fields; ' ' for white space (spaces and tabs).
constexpr char separator_char(Separator sep) noexcept {
  return sep == Separator::comma ? ',' : sep == Separator::tab ? '\t' : sep == Separator::semicolon ? ';' : ' ';
}
// Whether fields may be quoted, as in CSV.
constexpr bool quotes_fields(Separator sep) noexcept { return sep == Separator::comma || sep == Separator::semicolon; }

// What a column holds; dates and date-times are read as seconds since 1970 (UTC).
enum class ColumnKind { number, date, datetime };

// Calls field(index, text) for each field of `line` (which holds no line
// end), while it returns true. A CSV field (comma or semicolon separated)
// may be quoted ("1,5"; a doubled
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
  const char s = separator_char(sep);
  while (true) {
    const char* q = p;
    if (quotes_fields(sep)) {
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

// How a field reads as a value.
enum class FieldValue { value, not_a_value, beyond_range };

// A number: decimal or scientific, optionally signed, inf or nan, with
// `point` ('.' or ',') as its decimal point; spaces around it are allowed.
// An empty field is a missing value: NaN. A number beyond the range of a
// double (1e400) is beyond_range; one too small for it reads as 0.
FieldValue read_number(std::string_view field, char point, double& out) noexcept;

// read_number with a decimal point, true for a value (beyond_range is none).
bool parse_number(std::string_view field, double& out) noexcept;
// The same; `readable` is no longer used and stays for callers.
bool parse_number(std::string_view field, const char* readable, double& out) noexcept;

// A date or date-time field as seconds since 1970; empty: NaN.
bool parse_time_value(std::string_view field, double& out) noexcept;
// The same, with the offset from UTC it was written with, in minutes east;
// no_offset for an empty field.
inline constexpr int no_offset = -100000;
bool parse_time_value(std::string_view field, double& out, int& offset_minutes) noexcept;

// A field of a column of `kind`, numbers with `point` as their decimal point.
inline FieldValue read_value(std::string_view field, ColumnKind kind, char point, double& out) noexcept {
  if (kind == ColumnKind::number) return read_number(field, point, out);
  return parse_time_value(field, out) ? FieldValue::value : FieldValue::not_a_value;
}
// The same, with a time's offset from UTC (see parse_time_value); numbers leave it.
inline FieldValue read_value(std::string_view field, ColumnKind kind, char point, double& out,
                             int& offset_minutes) noexcept {
  if (kind == ColumnKind::number) return read_number(field, point, out);
  return parse_time_value(field, out, offset_minutes) ? FieldValue::value : FieldValue::not_a_value;
}
// The same with a decimal point; `readable` is no longer used.
inline bool parse_value(std::string_view field, ColumnKind kind, const char* readable, double& out) noexcept {
  return kind == ColumnKind::number ? parse_number(field, readable, out) : parse_time_value(field, out);
}

// What is wrong with a field that a column of `kind` cannot read: "not a
// number", "not a date", or "not a valid date" for a day that does not exist.
std::string value_problem(ColumnKind kind, std::string_view field);

// The kind a field's text suggests: a number, a date, a date and time, or none.
enum class Looks { number, date, datetime, text };
Looks looks_like(std::string_view field, char point = '.') noexcept;

}  // namespace columns
