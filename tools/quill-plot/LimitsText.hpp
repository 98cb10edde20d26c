// Axis limits and ranges as written on the command line: "0:10", "-3:-1",
// "0:" and ":100" (an open end, filled in from the data), dates and times
// ("2025-03-01:2025-06-01", "2025-03-01T10:00..2025-03-01T12:00").
#pragma once

#include <string>

#include "tools/quill-plot/Request.hpp"

namespace quillplot {

enum class OpenEnds { refused, allowed };

// Two finite numbers (or dates, as seconds since 1970) with low < high; an
// open end is NaN. FROM..TO splits at "..", otherwise a colon splits where
// both sides read. Throws std::invalid_argument naming `flag`.
Limits parse_limits(const std::string& text, const std::string& flag, OpenEnds open = OpenEnds::refused);

}  // namespace quillplot
