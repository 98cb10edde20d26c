// The columns a reader keeps, and where each goes.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/columns/Layout.hpp"

namespace columns {

// The columns a reader keeps, each in a slot of its own, in the order chosen.
struct Selection {
  std::vector<std::size_t> fields;  // the field of each slot
  std::vector<ColumnKind> kinds;    // the kind of each slot
  std::vector<int> slot_of;         // the slot of each field, or -1
  std::vector<std::pair<std::size_t, std::size_t>> copies;  // (slot, earlier slot of the same field)

  Selection(const Layout& layout, std::vector<std::size_t> chosen);
  std::size_t slots() const noexcept { return fields.size(); }
};

}  // namespace columns
