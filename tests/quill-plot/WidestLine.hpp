// The widest line of a program's output, in terminal columns (color
// sequences take none; a line may end in "\r\n", as on a terminal).
#pragma once

#include <algorithm>
#include <cstddef>
#include <sstream>
#include <string>

#include "platform/quillgraph/Text.hpp"

namespace testing_support {

inline std::size_t widest_line(const std::string& text) {
  std::istringstream lines(text);
  std::size_t widest = 0;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    widest = std::max(widest, quillgraph::display_width(line));
  }
  return widest;
}

}  // namespace testing_support
