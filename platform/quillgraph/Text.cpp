#include "platform/quillgraph/Text.hpp"

#include <utf8proc.h>

namespace quillgraph {

namespace {

void escape_byte(std::string& out, unsigned char b) {
  static constexpr char hex[] = "0123456789abcdef";
  out += "\\x";
  out += hex[b >> 4];
  out += hex[b & 0xF];
}

// Marks and overrides that change the direction of the text after them.
bool is_bidi_control(utf8proc_int32_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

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

std::string printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  auto left = static_cast<utf8proc_ssize_t>(text.size());
  while (left > 0) {
    utf8proc_int32_t code = 0;
    utf8proc_ssize_t n = utf8proc_iterate(p, left, &code);
    if (n <= 0) {
      escape_byte(out, *p);
      ++p;
      --left;
      continue;
    }
    const auto category = utf8proc_category(code);
    if (category == UTF8PROC_CATEGORY_CC || is_bidi_control(code)) {
      if (code < 0x80)
        escape_byte(out, static_cast<unsigned char>(code));
      else
        for (utf8proc_ssize_t i = 0; i < n; ++i) escape_byte(out, p[i]);
    } else {
      out.append(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n));
    }
    p += n;
    left -= n;
  }
  return out;
}

std::string pad(std::string_view text, std::size_t width, Align align) {
  const std::size_t w = display_width(text);
  if (w >= width) return std::string(text);
  const std::size_t gap = width - w;
  const std::size_t before = align == Align::right ? gap : align == Align::center ? gap / 2 : 0;
  return std::string(before, ' ') + std::string(text) + std::string(gap - before, ' ');
}

}  // namespace quillgraph
