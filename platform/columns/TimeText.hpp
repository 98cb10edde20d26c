// ISO-8601 dates and times as seconds since 1970-01-01T00:00:00Z:
//   2026-12-18   2026-12-18T10:15   2026-12-18T10:15:00Z   2026-12-18 10:15:30.25+01:00
// A time without a zone is read as UTC; the offset written is kept beside.
#pragma once

#include <optional>
#include <string_view>

namespace columns {

struct TimeValue {
  double seconds;
  bool has_time;          // false: a date alone
  int offset_minutes = 0;  // east of UTC as written: 0 for none and Z
};

std::optional<TimeValue> parse_time(std::string_view text) noexcept;

// Whether the text is written as a date (YYYY-MM-DD, with a time after it or
// not), whatever its numbers: "2026-02-30" is, though no such day exists.
bool written_as_date(std::string_view text) noexcept;

}  // namespace columns
