/*
 * Does the work of escape_text with utf8proc as the decoder, and escapes U+2028 and U+2029 as
 * well. Other valid characters are copied byte for byte.
 */
#include "contract/EscapedText.hpp"

#include <utf8proc.h>

namespace quillgraph {

namespace {

void escape_bytes(std::string& out, const utf8proc_uint8_t* p, utf8proc_ssize_t n) {
  static constexpr char hex[] = "0123456789abcdef";
  for (utf8proc_ssize_t i = 0; i < n; ++i) {
    out += "\\x";
    out += hex[p[i] >> 4];
    out += hex[p[i] & 0xF];
  }
}

// Characters that move the cursor, switch the writing direction or end a line
// where the reader does not expect it.
bool unsafe(utf8proc_int32_t c) {
  // Category Cc covers C0, DEL and C1. The bidirectional controls and the two separators belong to
  // other categories, so they are listed one by one.
  if (utf8proc_category(c) == UTF8PROC_CATEGORY_CC) return true;
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) ||
         c == 0x2028 || c == 0x2029;
}

}  // namespace

std::string escaped_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  auto left = static_cast<utf8proc_ssize_t>(text.size());
  while (left > 0) {
    utf8proc_int32_t code = 0;
    const utf8proc_ssize_t n = utf8proc_iterate(p, left, &code);
    // utf8proc reports an invalid sequence as a negative length, so one byte is escaped and
    // decoding restarts at the next.
    if (n <= 0) {
      escape_bytes(out, p, 1);
      ++p;
      --left;
      continue;
    }
    if (unsafe(code))
      escape_bytes(out, p, n);
    else
      out.append(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n));
    p += n;
    left -= n;
  }
  return out;
}

}  // namespace quillgraph
