// A failure to read columns, with where it happened: "data.csv:17: column
// 'speed': not a number: \"1,2.3\"". Caller text in it is escaped.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace columns {

class ReadError : public std::runtime_error {
 public:
  enum class Kind {
    unreadable,
    field_count,
    not_a_number,
    quote,
    changed,
    empty,
    unknown_column,
    line_too_long,
    beyond_range
  };

  // `line` 0: the source as a whole. `source` is escaped here; `message`
  // must be printable already.
  ReadError(const std::string& source, std::size_t line, Kind kind, const std::string& message);

  Kind kind() const noexcept { return kind_; }
  std::size_t line() const noexcept { return line_; }

 private:
  Kind kind_;
  std::size_t line_;
};

// Caller text made safe for a message: controls and invalid UTF-8 as \xNN.
std::string escaped(std::string_view text);

}  // namespace columns
