// The extent of the data on an axis as the plot is given it, open ends of
// --xlim/--ylim filled in from it, and spans of converted numbers.
#pragma once

#include <optional>
#include <vector>

#include "platform/columns/Span.hpp"
#include "platform/units/Unit.hpp"
#include "tools/quill-plot/Request.hpp"

namespace quillplot {

using columns::Span;

// Two values whose extent is the span's, as the axis scale counts it (NaN, NaN when there is none).
std::vector<double> ends(const Span& s, bool log);

// Open ends of --xlim/--ylim (NaN) taken from the data; throws when what is
// left is no range.
void fill_open_ends(std::optional<Limits>& lim, const Span& s, bool log, const char* flag);

// The span of the values that `c` makes of the span's values (a positive factor).
Span converted(const Span& s, const units::Conversion& c);

}  // namespace quillplot
