/*
 * Looks for a usable column count in the environment first and at the terminal second, and records
 * which one answered.
 */
#include "platform/quillgraph/TerminalSize.hpp"

#include <sys/ioctl.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace quillgraph {

std::optional<std::size_t> terminal_columns(int fd) {
  winsize size{};
  // A terminal may answer the call and still report 0 columns, which counts as unknown.
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return std::nullopt;
  return size.ws_col;
}

std::optional<std::size_t> columns_variable() {
  const char* text = std::getenv("COLUMNS");
  if (!text) return std::nullopt;
  const char* end = text + std::strlen(text);
  std::size_t columns = 0;
  const auto [stop, error] = std::from_chars(text, end, columns);
  // The number must take up the whole text: "80x" stops short of the end, and an empty or
  // overflowing value is an error, so all are ignored.
  if (error != std::errc() || stop != end || columns < 1 || columns > 100'000) return std::nullopt;
  return columns;
}

std::optional<OutputColumns> output_columns() {
  if (auto c = columns_variable()) return OutputColumns{*c, "COLUMNS"};
  if (auto c = terminal_columns(STDOUT_FILENO)) return OutputColumns{*c, "the terminal"};
  return std::nullopt;
}

}  // namespace quillgraph
