// An x axis of times: values are seconds since 1970-01-01T00:00:00Z, and the
// option `xformat` (:date or :datetime) labels the limits as dates or times.
//
//   lineplot(seconds, ys, {{"xformat", Symbol("date")}});   // 2026-12-01 .. 2026-12-18
#pragma once

#include <string>

#include "platform/quillgraph/PlotFrame.hpp"
#include "platform/quillgraph/PlotOptions.hpp"

namespace quillgraph {

// 2026-12-18 for :date; 2026-12-18 10:15 (with :SS when not whole minutes)
// for :datetime, in UTC. A value too large for a calendar is written as a number.
std::string format_time(double seconds, AxisFormat format);

// Limits for a time axis: whole days for dates, the extent itself for times;
// a span around a single time.
Axis time_axis_for(const Extent& extent, AxisFormat format);

}  // namespace quillgraph
