// The error of a panel or grid built with options it cannot use.
#pragma once

#include <stdexcept>

namespace panels {

class PanelError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

}  // namespace panels
