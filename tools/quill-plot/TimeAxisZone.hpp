// How a time axis shows the offsets its column was written with: one offset
// throughout in that offset (the values shifted so that ticks read local
// time), several in UTC; the x label says which.
#pragma once

#include <string>

#include "platform/columns/ZoneOffsets.hpp"

namespace quillplot {

// Seconds to add to each value for display: the one offset, or 0.
double zone_shift(const columns::ZoneOffsets& zones) noexcept;

// "UTC+01:00" for one offset, "UTC" for several, "" for UTC throughout.
std::string zone_text(const columns::ZoneOffsets& zones);

// The axis name with the zone after it ("time (UTC+01:00)"); `name` is
// "time" when empty. Unchanged for UTC throughout.
std::string zoned_name(const std::string& name, const columns::ZoneOffsets& zones);

}  // namespace quillplot
