// How a reader reads its text.
#pragma once

#include <optional>

#include "platform/columns/Fields.hpp"

namespace columns {

struct ReadOptions {
  std::optional<Separator> separator;  // empty: from the first line
  bool skip_bad = false;               // skip lines with the wrong number of fields, counting them
                                       // (and read fields beyond a double's range as gaps)
  std::optional<bool> decimal_comma;   // empty: from the first data line of semicolon-separated text
};

}  // namespace columns
