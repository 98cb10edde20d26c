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
  bool decimal_comma = false;      // numbers written 2,5
  std::vector<std::string> names;  // from the header line; empty without one
  std::vector<ColumnKind> kinds;   // one per field, from the first data line
  std::size_t fields = 0;          // fields on every line
  std::size_t data_offset = 0;     // byte where the lines after the header begin
  std::size_t data_line = 0;       // lines before data_offset

  bool has_header() const noexcept { return !names.empty(); }
  char decimal_point() const noexcept { return decimal_comma ? ',' : '.'; }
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
// first two lines that carry data (or all of the text). Unless `forced`, the
// separator is a tab when the first line has one; a semicolon when it has
// one outside quotes and no comma, or when its fields split at semicolons
// are all numbers with a decimal comma; else a comma when it has one; else
// white space. Unless `decimal_comma` says, numbers have a decimal comma
// when the separator is a semicolon and the first data line has a number
// with a comma and none with a point. The first line is a header when a
// field of it is neither a number nor a date. Throws ReadError (source named
// `source`) for a header whose quote is left open, and
// std::invalid_argument for a decimal comma forced on comma-separated text.
Layout detect_layout(std::string_view head, std::optional<Separator> forced, const std::string& source,
                     std::optional<bool> decimal_comma = std::nullopt);

// The field that `wanted` names: a header name, or a number from 1. Throws
// ReadError saying which columns there are.
std::size_t find_column(const Layout& layout, std::string_view wanted, const std::string& source);

}  // namespace columns
