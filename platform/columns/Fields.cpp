#include "platform/columns/Fields.hpp"

#include <cmath>
#include <limits>

#include "fast_float/fast_float.h"
#include "platform/columns/PlainDecimal.hpp"
#include "platform/columns/TimeText.hpp"

namespace columns {

namespace {
std::string_view trimmed(std::string_view f) noexcept {
  while (!f.empty() && (f.front() == ' ' || f.front() == '\t')) f.remove_prefix(1);
  while (!f.empty() && (f.back() == ' ' || f.back() == '\t')) f.remove_suffix(1);
  return f;
}
// A plain decimal that is the whole of f.
bool plain_decimal(std::string_view f, const char* readable, double& out) noexcept {
  return !f.empty() && detail::scan_plain_decimal(f.data(), readable, out) == f.data() + f.size();
}

}  // namespace

std::string unquoted(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    out += field[i];
    if (field[i] == '"' && i + 1 < field.size() && field[i + 1] == '"') ++i;
  }
  return out;
}

bool parse_number(std::string_view field, double& out) noexcept {
  return parse_number(field, field.data() + field.size(), out);
}

bool parse_number(std::string_view field, const char* readable, double& out) noexcept {
  std::string_view f = field;
  if (!f.empty() && (f.front() == ' ' || f.back() == ' ' || f.front() == '\t' || f.back() == '\t')) f = trimmed(f);
  if (f.empty()) {
    out = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  if (plain_decimal(f, readable, out)) return true;
  if (f.front() == '+') {
    f.remove_prefix(1);
    if (f.empty() || f.front() == '-' || f.front() == '+') return false;
  }
  const char* const end = f.data() + f.size();
  const auto result = fast_float::from_chars(f.data(), end, out);
  return result.ec == std::errc() && result.ptr == end;
}

bool parse_time_value(std::string_view field, double& out) noexcept {
  const std::string_view f = trimmed(field);
  if (f.empty()) {
    out = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  const auto t = parse_time(f);
  if (!t) return false;
  out = t->seconds;
  return true;
}

Looks looks_like(std::string_view field) noexcept {
  double v;
  if (parse_number(field, v)) return Looks::number;
  const std::string_view f = trimmed(field);
  if (const auto t = parse_time(f)) return t->has_time ? Looks::datetime : Looks::date;
  // A day that does not exist is still a date, to be reported as such, not a name.
  if (written_as_date(f)) return f.size() > 10 ? Looks::datetime : Looks::date;
  return Looks::text;
}

std::string value_problem(ColumnKind kind, std::string_view field) {
  if (kind == ColumnKind::number) return "not a number";
  const bool valid_shape = written_as_date(trimmed(field));
  if (kind == ColumnKind::date) return valid_shape ? "not a valid date" : "not a date";
  return valid_shape ? "not a valid date and time" : "not a date and time";
}

}  // namespace columns
