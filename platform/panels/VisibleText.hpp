// Text as a terminal shows it: how many columns it takes, and caller text made
// safe to print. ANSI color sequences (ESC [ ... m) take no columns, wide
// characters two, combining marks none.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace panels {

inline constexpr std::size_t npos = static_cast<std::size_t>(-1);

// One line ready for the terminal, with the columns it takes.
struct VisibleLine {
  std::string text;
  std::size_t width = 0;
};

// A line of caller text made safe to print: color sequences are kept (and a
// color left open is closed at the end), a tab becomes spaces up to the next
// multiple of 8 columns, and every other control character, C1 control,
// bidirectional control, line separator and invalid UTF-8 byte is written as
// \xNN, so the text can neither break a layout nor command the terminal.
// At most `columns` columns are kept: the rest of the line is not read.
VisibleLine visible_line(std::string_view line, std::size_t columns = npos);

// The first `count` lines of a text, split at '\n' (or "\r\n"); a final
// newline ends the last line rather than starting an empty one. Each keeps at
// most `columns` columns, so a picture of fixed size costs what it shows.
std::vector<VisibleLine> visible_lines(std::string_view text, std::size_t count = npos, std::size_t columns = npos);

// Caller text with nothing kept: controls, escape sequences included, as \xNN
// (the contract's printable()). For titles and names.
std::string escape(std::string_view text);

// Columns taken by text that is already safe to print.
std::size_t display_width(std::string_view text);

// The first `columns` columns of a visible line. Color sequences stay, and a
// color is closed where the line is cut; a wide character that would cross
// the edge is left out, so the result may be a column short.
VisibleLine cut(const VisibleLine& line, std::size_t columns);

}  // namespace panels
