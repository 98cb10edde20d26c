/*
 * Writes seconds since the epoch as UTC dates or times, and picks the limits of a time axis from
 * the extent of the data. Both functions check in_calendar before relying on whole days, because
 * converting a number of days outside the years of <chrono> would give no valid date.
 */
#include "platform/quillgraph/TimeAxis.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/quillgraph/NumberFormat.hpp"

namespace quillgraph {

namespace {
constexpr double day = 86400;
// The seconds a calendar date can name: years -32767 to 32767.
constexpr double first_second =
    day * static_cast<double>(std::chrono::sys_days{std::chrono::year::min() / 1 / 1}.time_since_epoch().count());
constexpr double last_second =
    day * static_cast<double>(std::chrono::sys_days{std::chrono::year::max() / 12 / 31}.time_since_epoch().count()) +
    day - 1;

// NaN fails both comparisons, so it is written as a number too.
bool in_calendar(double seconds) { return seconds >= first_second && seconds <= last_second; }
}  // namespace

std::string format_time(double seconds, AxisFormat format) {
  if (format == AxisFormat::number || !in_calendar(std::round(seconds))) return format_number(seconds, false);
  using namespace std::chrono;
  const double whole = std::round(seconds);
  // Flooring keeps the time of day non-negative before 1970: -1 falls on day -1 with 86399 seconds
  // left, which is 1969-12-31 23:59:59.
  const double days = std::floor(whole / day);
  const sys_days date{std::chrono::days{static_cast<long>(days)}};
  const year_month_day ymd{date};
  const auto in_day = static_cast<long>(whole - days * day);
  char text[64];
  if (format == AxisFormat::date) {
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
  } else if (in_day % 60 == 0) {
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02ld:%02ld", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), in_day / 3600,
                  in_day / 60 % 60);
  } else {
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02ld:%02ld:%02ld", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), in_day / 3600,
                  in_day / 60 % 60, in_day % 60);
  }
  return text;
}

Axis time_axis_for(const Extent& e, AxisFormat format) {
  Axis a;
  if (e.empty()) {
    a.max = format == AxisFormat::date ? day : 3600;
    return a;
  }
  a.min = e.min;
  a.max = e.max;
  // Limits move outward to midnight, so day 1.5 to day 3.2 becomes 1 to 4, but only if both
  // results stay in the calendar.
  if (format == AxisFormat::date && in_calendar(std::floor(a.min / day) * day) &&
      in_calendar(std::ceil(a.max / day) * day)) {
    a.min = std::floor(a.min / day) * day;
    a.max = std::ceil(a.max / day) * day;
  }
  // A single time, or a single date exactly at midnight, has no span yet; it gets an hour or a day
  // on either side.
  if (!(a.min < a.max)) {
    const double d = format == AxisFormat::date ? day : 3600;
    a.min -= d;
    a.max += d;
  }
  return a;
}

}  // namespace quillgraph
