/*
 * Rewrites the SGR sequences in a text to suit a terminal depth. at_depth scans for them and
 * copies the other bytes; a sequence it finds is dropped at depth none, otherwise split into
 * numbers by parameters and written anew by rewrite, which sends colors through append_sgr.
 */
#include "platform/colors/SgrDepth.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace colors {

namespace {

bool sgr_parameter_byte(char c) { return (c >= '0' && c <= '9') || c == ';' || c == ':'; }

// The numbers of an SGR sequence's parameters; an empty one is 0.
std::vector<unsigned> parameters(std::string_view text) {
  // The initial 0 makes an empty list, as in ESC [ m, come out as a single 0, the reset.
  std::vector<unsigned> out(1, 0);
  for (char c : text) {
    // Digits are taken only while the number is below 100000, so it cannot pass 999999 or
    // overflow.
    if (c == ';' || c == ':')
      out.push_back(0);
    else if (out.back() < 100000)
      out.back() = out.back() * 10 + static_cast<unsigned>(c - '0');
  }
  return out;
}

void append_number(std::string& out, unsigned n) { out += std::to_string(n); }

// The sequence with parameters `p`, at `depth` (not none).
void rewrite(std::string& out, const std::vector<unsigned>& p, TerminalDepth depth) {
  std::string plain;  // the parameters that are no color, in order
  // Pending parameters go out before a color so that order holds; a reset written after the color
  // would cancel it. At ansi16, 1;38;5;196;4 becomes three sequences: 1, 91 and 4.
  const auto flush = [&] {
    if (plain.empty()) return;
    out += "\x1b[";
    out += plain;
    out += 'm';
    plain.clear();
  };
  for (std::size_t i = 0; i < p.size(); ++i) {
    const bool extended = (p[i] == 38 || p[i] == 48) && i + 1 < p.size();
    if (extended && p[i + 1] == 5 && i + 2 < p.size()) {
      const auto index = static_cast<std::uint8_t>(p[i + 2] & 0xFF);
      flush();
      // At ansi256 append_sgr picks only indexes from 16 up, so a lower one is written directly to
      // stay what it was.
      if (depth == TerminalDepth::ansi16 || index >= 16)
        append_sgr(out, xterm_rgb(index), p[i] == 48, depth == TerminalDepth::truecolor ? TerminalDepth::ansi256 : depth);
      else
        out += (p[i] == 48 ? "\x1b[48;5;" : "\x1b[38;5;") + std::to_string(index) + "m";
      // Skips the 5 and the index; the loop's own step passes the 38 or 48.
      i += 2;
    } else if (extended && p[i + 1] == 2 && i + 4 < p.size()) {
      const RGB8 c(static_cast<std::uint8_t>(p[i + 2] & 0xFF), static_cast<std::uint8_t>(p[i + 3] & 0xFF),
                   static_cast<std::uint8_t>(p[i + 4] & 0xFF));
      flush();
      append_sgr(out, c, p[i] == 48, depth);
      i += 4;
    } else {
      if (!plain.empty()) plain += ';';
      append_number(plain, p[i]);
    }
  }
  flush();
}

}  // namespace

std::string at_depth(std::string_view text, TerminalDepth depth) {
  // What the depth shows already comes back as it is.
  const bool no_24_bit = text.find("8;2;") == std::string_view::npos;
  if (depth == TerminalDepth::truecolor || (depth == TerminalDepth::ansi256 && no_24_bit)) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t esc = text.find('\x1b', i);
    if (esc == std::string_view::npos) {
      out.append(text.substr(i));
      break;
    }
    out.append(text.substr(i, esc - i));
    std::size_t end = esc + 2;
    if (esc + 1 < text.size() && text[esc + 1] == '[')
      while (end < text.size() && sgr_parameter_byte(text[end])) ++end;
    // Also true when the text ends inside the sequence. Only the escape byte is copied here, and
    // the scan resumes right after it, so the remaining bytes follow as ordinary text.
    if (esc + 1 >= text.size() || text[esc + 1] != '[' || end >= text.size() || text[end] != 'm') {
      out += text[esc];  // not an SGR sequence: left as it is
      i = esc + 1;
      continue;
    }
    if (depth != TerminalDepth::none) rewrite(out, parameters(text.substr(esc + 2, end - esc - 2)), depth);
    i = end + 1;
  }
  return out;
}

}  // namespace colors
