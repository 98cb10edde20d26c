#include "platform/quillgraph/Text.hpp"

#include <utf8proc.h>

#include "contract/Escape.hpp"

namespace quillgraph {

std::size_t display_width(std::string_view text) {
  std::size_t width = 0;
  const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  auto left = static_cast<utf8proc_ssize_t>(text.size());
  while (left > 0) {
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
      ++p;
      --left;
      continue;
    }
    int w = utf8proc_charwidth(code);
    width += w > 0 ? static_cast<std::size_t>(w) : 0;
    p += n;
    left -= n;
  }
  return width;
}

std::string printable(std::string_view text) { return escape_text(text); }

std::string pad(std::string_view text, std::size_t width, Align align) {
  const std::size_t w = display_width(text);
  if (w >= width) return std::string(text);
  const std::size_t gap = width - w;
  const std::size_t before = align == Align::right ? gap : align == Align::center ? gap / 2 : 0;
  return std::string(before, ' ') + std::string(text) + std::string(gap - before, ' ');
}

}  // namespace quillgraph
