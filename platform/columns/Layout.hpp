// How a text lays out its columns: the separator, a header line of names if
// there is one, and what each column holds, read from its first lines.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/columns/Fields.hpp"

namespace columns {

struct Layout {
  Separator separator = Separator::whitespace;
  std::vector<std::string> names;  // from the header line; empty without one
  std::vector<ColumnKind> kinds;   // one per field, from the first data line
  std::size_t fields = 0;          // fields on every line
  std::size_t data_offset = 0;     // byte where the lines after the header begin
  std::size_t data_line = 0;       // lines before data_offset

  bool has_header() const noexcept { return !names.empty(); }
  // The column for messages: 'speed' (escaped), or its number from 1.
  std::string describe(std::size_t field) const;
  // The column's name, or its number from 1 when there is no header.
  std::string label(std::size_t field) const;
};

// A line that holds data: not empty and not a '#' comment.
inline bool is_data_line(std::string_view line) noexcept {
  for (char c : line) {
    if (c == '#') return false;
    if (c != ' ' && c != '\t' && c != '\r') return true;
  }
  return false;
}

// The layout of a text from its beginning `head`, which holds at least the
// first two lines that carry data (or all of the text). The separator is a
// tab or a comma when the first line has one, else white space, unless
// `forced`. The first line is a header when a field of it is neither a
// number nor a date. Throws ReadError (source named `source`) for a header
// whose quote is left open.
Layout detect_layout(std::string_view head, std::optional<Separator> forced, const std::string& source);

// The field that `wanted` names: a header name, or a number from 1. Throws
// ReadError saying which columns there are.
std::size_t find_column(const Layout& layout, std::string_view wanted, const std::string& source);

}  // namespace columns
