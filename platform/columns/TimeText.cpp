/*
 * Reads dates and times by moving one position p through the text. The helpers move p only when
 * they match, so an optional part that is absent leaves p where the next test needs it. A time is
 * accepted only if p ends exactly at the end of the text; written_as_date() checks the shape of
 * the date alone.
 */
#include "platform/columns/TimeText.hpp"

#include <chrono>
#include <cstdint>

namespace columns {

namespace {

// Reads exactly `n` digits at p.
bool digits(std::string_view t, std::size_t& p, std::size_t n, int& out) {
  if (t.size() - p < n) return false;
  int v = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char c = t[p + i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  p += n;
  out = v;
  return true;
}

bool expect(std::string_view t, std::size_t& p, char c) {
  if (p < t.size() && t[p] == c) {
    ++p;
    return true;
  }
  return false;
}

}  // namespace

std::optional<TimeValue> parse_time(std::string_view t) noexcept {
  using namespace std::chrono;
  std::size_t p = 0;
  int y = 0, mo = 0, d = 0;
  if (!digits(t, p, 4, y) || !expect(t, p, '-') || !digits(t, p, 2, mo) || !expect(t, p, '-') || !digits(t, p, 2, d))
    return std::nullopt;
  const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // digits() lets through any two digits, so month 13 or 30 February is turned away here.
  if (!date.ok()) return std::nullopt;
  double seconds = static_cast<double>(sys_days(date).time_since_epoch().count()) * 86400.0;
  if (p == t.size()) return TimeValue{seconds, false};

  if (!expect(t, p, 'T') && !expect(t, p, ' ')) return std::nullopt;
  int h = 0, mi = 0, s = 0;
  if (!digits(t, p, 2, h) || !expect(t, p, ':') || !digits(t, p, 2, mi) || h > 23 || mi > 59) return std::nullopt;
  double fraction = 0;
  if (expect(t, p, ':')) {
    // Second 60 is allowed for leap seconds and counts into the next minute: 10:15:60 gives the
    // same value as 10:16:00.
    if (!digits(t, p, 2, s) || s > 60) return std::nullopt;
    if (expect(t, p, '.') || expect(t, p, ',')) {
      double scale = 0.1;
      const std::size_t first = p;
      // Each digit weighs a tenth of the one before: ".25" adds 2 * 0.1 + 5 * 0.01. A point with
      // no digit after it is refused.
      for (; p < t.size() && t[p] >= '0' && t[p] <= '9'; ++p, scale /= 10) fraction += (t[p] - '0') * scale;
      if (p == first) return std::nullopt;
    }
  }
  seconds += h * 3600.0 + mi * 60.0 + s + fraction;
  if (p == t.size() || expect(t, p, 'Z')) return p == t.size() ? std::optional(TimeValue{seconds, true}) : std::nullopt;
  // Reading t[p] is in bounds, since the end of the text has returned above.
  const bool east = t[p] == '+';
  if (!expect(t, p, '+') && !expect(t, p, '-')) return std::nullopt;
  int oh = 0, om = 0;
  if (!digits(t, p, 2, oh) || oh > 23) return std::nullopt;
  // "+01", "+0130" and "+01:30" all pass; "+01:" fails for want of minutes.
  if (p < t.size()) {
    expect(t, p, ':');
    if (!digits(t, p, 2, om) || om > 59) return std::nullopt;
  }
  if (p != t.size()) return std::nullopt;
  // East is ahead of UTC, so its offset is subtracted: 10:15+01:00 becomes 09:15 UTC.
  const int minutes = (east ? 1 : -1) * (oh * 60 + om);
  return TimeValue{seconds - minutes * 60.0, true, minutes};
}

bool written_as_date(std::string_view t) noexcept {
  std::size_t p = 0;
  int y = 0, mo = 0, d = 0;
  return digits(t, p, 4, y) && expect(t, p, '-') && digits(t, p, 2, mo) && expect(t, p, '-') && digits(t, p, 2, d) &&
         (p == t.size() || t[p] == 'T' || t[p] == ' ');
}

}  // namespace columns
