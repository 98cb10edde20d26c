/*
 * Turns the text of one field into a double, or guesses what kind of value it holds. Numbers go
 * through read_number and times through parse_time, both after spaces and tabs at the ends are
 * cut, and an empty field gives NaN either way. looks_like tries a number before a date, so text
 * that fits both counts as a number. No state is kept between calls.
 */
#include "platform/columns/Fields.hpp"

#include <cmath>
#include <limits>

#include "platform/columns/Decimal.hpp"
#include "platform/columns/TimeText.hpp"

namespace columns {

namespace {
std::string_view trimmed(std::string_view f) noexcept {
  while (!f.empty() && (f.front() == ' ' || f.front() == '\t')) f.remove_prefix(1);
  while (!f.empty() && (f.back() == ' ' || f.back() == '\t')) f.remove_suffix(1);
  return f;
}

// Tells 1e400 from a written inf, since both come out of the parser as an infinity.
bool has_digit(std::string_view f) noexcept {
  for (char c : f)
    if (c >= '0' && c <= '9') return true;
  return false;
}
}  // namespace

std::string unquoted(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    out += field[i];
    // Steps over the second quote of a pair, so a""b gives a"b; a quote standing alone is copied
    // as it is.
    if (field[i] == '"' && i + 1 < field.size() && field[i + 1] == '"') ++i;
  }
  return out;
}

FieldValue read_number(std::string_view field, char point, double& out) noexcept {
  std::string_view f = trimmed(field);
  if (f.empty()) {
    out = std::numeric_limits<double>::quiet_NaN();
    return FieldValue::value;
  }
  if (f.front() == '+') {
    f.remove_prefix(1);
    // The parser takes a minus but no leading plus, so the plus is cut off first; without this
    // test +-5 would then read as -5.
    if (f.empty() || f.front() == '-' || f.front() == '+') return FieldValue::not_a_value;
  }
  const char* const end = f.data() + f.size();
  // The number must fill the whole field: 12abc stops at the a, short of end, and is refused.
  if (detail::Decimal{point}(f.data(), end, out) != end) return FieldValue::not_a_value;
  // Digits that read as an infinity were a number no double holds.
  if (std::isinf(out) && has_digit(f)) return FieldValue::beyond_range;
  return FieldValue::value;
}

bool parse_number(std::string_view field, double& out) noexcept {
  return read_number(field, '.', out) == FieldValue::value;
}

bool parse_number(std::string_view field, const char*, double& out) noexcept { return parse_number(field, out); }

bool parse_time_value(std::string_view field, double& out) noexcept {
  int offset;
  return parse_time_value(field, out, offset);
}

bool parse_time_value(std::string_view field, double& out, int& offset_minutes) noexcept {
  const std::string_view f = trimmed(field);
  if (f.empty()) {
    out = std::numeric_limits<double>::quiet_NaN();
    offset_minutes = no_offset;
    return true;
  }
  const auto t = parse_time(f);
  if (!t) return false;
  out = t->seconds;
  offset_minutes = t->offset_minutes;
  return true;
}

Looks looks_like(std::string_view field, char point) noexcept {
  double v;
  // An empty field and 1e400 both count as numbers here, since only not_a_value moves on to the
  // dates.
  if (read_number(field, point, v) != FieldValue::not_a_value) return Looks::number;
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
