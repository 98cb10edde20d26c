// How a reader reads its text.
#pragma once

#include <cstddef>
#include <optional>

#include "platform/columns/Fields.hpp"

namespace columns {

struct ReadOptions {
  std::optional<Separator> separator{};  // empty: from the first line
  // Skip lines with the wrong number of fields, counting them, and read
  // fields beyond a double's range as gaps, counting them too.
  bool skip_bad = false;
  std::optional<bool> decimal_comma{};  // empty: from the first data line of semicolon-separated text
  // The most values a file's scan keeps (8 bytes each: 256 MiB); beyond
  // that, they are parsed again as they are read.
  std::size_t kept_values = std::size_t{1} << 25;
};

}  // namespace columns
