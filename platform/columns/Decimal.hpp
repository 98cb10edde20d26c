// A decimal read where it stands, with '.' or ',' as its point: the reading
// of numbers that every line of data goes through.
#pragma once

#include <system_error>

#include "fast_float/fast_float.h"

namespace columns::detail {

struct Decimal {
  char point = '.';

  // Reads a number at p, no further than `end`, into `out`; returns where it
  // stops (the caller checks what follows), or nullptr when there is none.
  // A number beyond a double's range reads as an infinity, as "inf" does.
  const char* operator()(const char* p, const char* end, double& out) const noexcept {
    const auto r = fast_float::from_chars_advanced(p, end, out,
                                                   fast_float::parse_options(fast_float::chars_format::general, point));
    return r.ec == std::errc() ? r.ptr : nullptr;
  }
};

}  // namespace columns::detail
