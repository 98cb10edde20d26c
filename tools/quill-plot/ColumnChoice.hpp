// Which fields of an input are plotted: -x and -y by name or number, or the
// first field as x and all others as y.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/columns/Layout.hpp"
#include "tools/quill-plot/Request.hpp"

namespace quillplot {

struct ColumnChoice {
  std::optional<std::size_t> x;  // none: x is 1, 2, 3, ...
  std::vector<std::size_t> y;
  // x first (when there is one), then the y fields: what the reader keeps.
  std::vector<std::size_t> fields() const;
};

// The separator --separator names; none for auto.
std::optional<columns::Separator> forced_separator(const Request& r);

// Throws columns::ReadError for an input with no data or no y column, or a
// column that is not there.
ColumnChoice choose_columns(const Request& r, const columns::Layout& layout, const std::string& source);

}  // namespace quillplot
