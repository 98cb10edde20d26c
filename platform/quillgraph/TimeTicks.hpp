// Ticks of a time axis at calendar steps: seconds, minutes, hours, days,
// weeks (Mondays), months, years; labelled in the shortest form that tells
// them apart across the axis (2026, 2026-03, Mar, 03-01, 03-01 10:15, 10:15).
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/quillgraph/Ticks.hpp"

namespace quillgraph {

// For :auto and a count; nothing for other kinds, or an axis beyond the
// calendar (which then gets number ticks).
std::optional<std::vector<Tick>> time_ticks(const Axis& axis, AxisFormat format, const TickOption& asked,
                                            std::size_t cells);

}  // namespace quillgraph
