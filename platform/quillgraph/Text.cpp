/*
 * Measures, pads, shortens and wraps UTF-8 text by the columns it takes on a terminal rather than
 * by its bytes. The other functions all rely on display_width, so they agree on what fits. wrapped
 * also calls cut_to for a word too long for a line of its own.
 */
#include "platform/quillgraph/Text.hpp"

#include <utf8proc.h>

namespace quillgraph {

std::size_t display_width(std::string_view text) {
  std::size_t width = 0;
  int last_width = 0;
  bool last_pictograph = false;
  const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  auto left = static_cast<utf8proc_ssize_t>(text.size());
  while (left > 0) {
    // The sequence ends at its first byte from 0x40 to 0x7e: ESC [ 3 1 m is five bytes and no
    // columns. One that is cut off before that byte takes the rest of the text with it.
    if (*p == 0x1b && left > 1 && p[1] == '[') {  // skip a CSI sequence
      utf8proc_ssize_t i = 2;
      while (i < left && !(p[i] >= 0x40 && p[i] <= 0x7e)) ++i;
      i = i < left ? i + 1 : left;
      p += i;
      left -= i;
      continue;
    }
    utf8proc_int32_t code = 0;
    utf8proc_ssize_t n = utf8proc_iterate(p, left, &code);
    if (n <= 0) {  // an invalid byte shows as one replacement column
      ++width;
      last_width = 0;
      ++p;
      --left;
      continue;
    }
    // A heart, U+2764, has width 1; a U+FE0F after it is then counted as 1 more, which makes the 2
    // columns of the emoji.
    int w = utf8proc_charwidth(code);
    // U+FE0F after a narrow pictograph draws it as a wide emoji.
    if (code == 0xFE0F && last_width == 1 && last_pictograph) w = 1;
    const auto bound = utf8proc_get_property(code)->boundclass;
    last_pictograph = bound == UTF8PROC_BOUNDCLASS_EXTENDED_PICTOGRAPHIC || bound == UTF8PROC_BOUNDCLASS_E_ZWG;
    width += w > 0 ? static_cast<std::size_t>(w) : 0;
    last_width = w;
    p += n;
    left -= n;
  }
  return width;
}

std::string pad(std::string_view text, std::size_t width, Align align) {
  const std::size_t w = display_width(text);
  // Text that is already too wide comes back whole; shortening it is left to cut_to.
  if (w >= width) return std::string(text);
  const std::size_t gap = width - w;
  // An odd gap leaves the extra space on the right when centered: 3 becomes 1 before and 2 after.
  const std::size_t before = align == Align::right ? gap : align == Align::center ? gap / 2 : 0;
  return std::string(before, ' ') + std::string(text) + std::string(gap - before, ' ');
}

std::string cut_to(std::string_view text, std::size_t columns) {
  if (display_width(text) <= columns) return std::string(text);
  // Also keeps columns - 1 below from wrapping around.
  if (columns == 0) return {};
  // Whole characters (an invalid byte is one), up to a column short of the edge.
  std::size_t end = 0;
  const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  while (end < text.size()) {
    utf8proc_int32_t code = 0;
    const utf8proc_ssize_t n = utf8proc_iterate(p + end, static_cast<utf8proc_ssize_t>(text.size() - end), &code);
    const std::size_t next = end + (n > 0 ? static_cast<std::size_t>(n) : 1);
    // The whole prefix is measured again each time, because a character's width can depend on the
    // one before it. The spare column is for the ellipsis: "abcdef" cut to 4 gives "abc…".
    if (display_width(text.substr(0, next)) > columns - 1) break;
    end = next;
  }
  return std::string(text.substr(0, end)) + "…";
}

std::vector<std::string> wrapped(std::string_view text, std::size_t columns) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t space = text.find(' ', start);
    if (space == std::string_view::npos) space = text.size();
    const std::string_view word = text.substr(start, space - start);
    start = space + 1;
    // Runs of spaces give empty words, so they shrink to a single space or vanish at a line break.
    if (word.empty()) continue;
    const std::string joined = line.empty() ? std::string(word) : line + " " + std::string(word);
    if (display_width(joined) <= columns) {
      line = joined;
      continue;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    line = cut_to(word, columns);
  }
  // Text without any words still gives one empty line, so callers get at least one.
  if (!line.empty() || lines.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace quillgraph
