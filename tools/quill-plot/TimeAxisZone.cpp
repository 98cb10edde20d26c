/*
 * Turns a column's zone offsets, held in minutes, into a shift in seconds and a label for the axis
 * name.
 */
#include "tools/quill-plot/TimeAxisZone.hpp"

#include <cstdlib>

namespace quillplot {

double zone_shift(const columns::ZoneOffsets& zones) noexcept { return zones.minutes() * 60.0; }

std::string zone_text(const columns::ZoneOffsets& zones) {
  if (zones.mixed()) return "UTC";
  if (zones.utc()) return "";
  // The sign is written separately, so the digits come from a positive number: -330 gives 5 and
  // 30, hence "UTC-05:30".
  const int m = std::abs(zones.minutes());
  const auto two = [](int v) { return std::string{static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)}; };
  return std::string("UTC") + (zones.minutes() < 0 ? "-" : "+") + two(m / 60) + ":" + two(m % 60);
}

std::string zoned_name(const std::string& name, const columns::ZoneOffsets& zones) {
  const std::string zone = zone_text(zones);
  if (zone.empty()) return name;
  return (name.empty() ? std::string("time") : name) + " (" + zone + ")";
}

}  // namespace quillplot
