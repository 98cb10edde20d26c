// How many columns the output has: the COLUMNS variable, or the size of
// standard output's terminal.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace quillgraph {

// The columns of the terminal on file descriptor `fd` (TIOCGWINSZ); nothing
// when it is no terminal or does not say.
std::optional<std::size_t> terminal_columns(int fd);

// COLUMNS when it is set to a whole number from 1 to 100000 (anything else is
// ignored); nothing otherwise.
std::optional<std::size_t> columns_variable();

struct OutputColumns {
  std::size_t columns;
  std::string source;  // "COLUMNS" or "the terminal", for messages
  // For a message when the plot does not fit: what asked for the fit, and
  // what the caller can do instead.
  std::string asked = "width :auto";
  std::string remedy = "give a number of columns as the width";
};

// COLUMNS, else standard output's terminal, else nothing.
std::optional<OutputColumns> output_columns();

}  // namespace quillgraph
