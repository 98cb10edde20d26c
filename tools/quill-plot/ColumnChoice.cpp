/*
 * Settles which fields of an input become x and y. The choice depends on which of -x and -y were
 * given and on the number of fields; fields() then lists it in the order of the reader's slots.
 */
#include "tools/quill-plot/ColumnChoice.hpp"

#include "platform/columns/ReadError.hpp"

namespace quillplot {

std::optional<columns::Separator> forced_separator(const Request& r) {
  if (r.separator == "comma") return columns::Separator::comma;
  if (r.separator == "tab") return columns::Separator::tab;
  if (r.separator == "space") return columns::Separator::whitespace;
  if (r.separator == "semicolon") return columns::Separator::semicolon;
  return std::nullopt;
}

// With x 0 and y {2, 3} the result is {0, 2, 3}, so y starts at slot 1; without x it starts at
// slot 0. Callers compute slots from this order.
std::vector<std::size_t> ColumnChoice::fields() const {
  std::vector<std::size_t> out;
  if (x) out.push_back(*x);
  out.insert(out.end(), y.begin(), y.end());
  return out;
}

ColumnChoice choose_columns(const Request& r, const columns::Layout& layout, const std::string& source) {
  using columns::ReadError;
  if (layout.fields == 0) throw ReadError(source, 0, ReadError::Kind::empty, "no data to plot");
  ColumnChoice c;
  if (!r.x.empty())
    c.x = columns::find_column(layout, r.x, source);
  else if (r.y.empty() && layout.fields > 1)
    c.x = 0;
  for (const std::string& name : r.y) c.y.push_back(columns::find_column(layout, name, source));
  if (r.y.empty())
    for (std::size_t f = 0; f < layout.fields; ++f)
      if (f != c.x) c.y.push_back(f);
  // Reached when -x names the only field and no -y is given.
  if (c.y.empty()) throw ReadError(source, 0, ReadError::Kind::unknown_column, "no y column: the input has only the x column");
  return c;
}

}  // namespace quillplot
