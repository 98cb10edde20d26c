#include "platform/quillgraph/TimeAxis.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/quillgraph/NumberFormat.hpp"

namespace quillgraph {

namespace {
constexpr double day = 86400;
constexpr double calendar_limit = 1e14;  // seconds: about three million years
}  // namespace

std::string format_time(double seconds, AxisFormat format) {
  if (format == AxisFormat::number || !std::isfinite(seconds) || std::abs(seconds) > calendar_limit)
    return format_number(seconds, false);
  using namespace std::chrono;
  const double whole = std::round(seconds);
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
  if (format == AxisFormat::date && std::abs(a.max) < calendar_limit && std::abs(a.min) < calendar_limit) {
    a.min = std::floor(a.min / day) * day;
    a.max = std::ceil(a.max / day) * day;
  }
  if (!(a.min < a.max)) {
    const double d = format == AxisFormat::date ? day : 3600;
    a.min -= d;
    a.max += d;
  }
  return a;
}

}  // namespace quillgraph
