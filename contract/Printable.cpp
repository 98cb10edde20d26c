/*
 * Walks caller text one UTF-8 character at a time, copying what can be shown and writing the rest
 * as \xNN bytes. printable() and quoted() share that walk and differ in the quote flag and the
 * surrounding quotes. clipped() stands apart: it shortens and escapes nothing, so control
 * characters in its input remain in its result.
 */
#include "contract/Printable.hpp"

#include <utf8proc.h>

#include <sstream>

namespace quillgraph {

std::string detail::printed(void (*print)(std::ostream& os, const void* object), const void* object) {
  std::ostringstream os;
  print(os, object);
  return os.str();
}

namespace {

void escape_byte(std::string& out, unsigned char b) {
  static constexpr char hex[] = "0123456789abcdef";
  out += "\\x";
  out += hex[b >> 4];
  out += hex[b & 0xF];
}

// Characters that change the order or the lines of what follows them.
bool reorders_or_breaks(utf8proc_int32_t c) noexcept {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) ||
         c == 0x2028 || c == 0x2029;
}

void escape_into(std::string& out, std::string_view text, bool quote) {
  out.reserve(out.size() + text.size());
  const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  auto left = static_cast<utf8proc_ssize_t>(text.size());
  while (left > 0) {
    utf8proc_int32_t code = 0;
    // A negative n marks an invalid or cut-off sequence; stepping over a single byte lets the walk
    // resume at the next valid character.
    const utf8proc_ssize_t n = utf8proc_iterate(p, left, &code);
    if (n <= 0) {  // not UTF-8: one byte at a time
      escape_byte(out, *p);
      ++p;
      --left;
      continue;
    }
    if (utf8proc_category(code) == UTF8PROC_CATEGORY_CC || reorders_or_breaks(code)) {
      // Escapes the whole sequence, so U+0085 becomes \xc2\x85.
      for (utf8proc_ssize_t i = 0; i < n; ++i) escape_byte(out, p[i]);
    } else {
      if (quote && (code == '"' || code == '\\')) out += '\\';
      out.append(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n));
    }
    p += n;
    left -= n;
  }
}

}  // namespace

std::string printable(std::string_view text) {
  std::string out;
  escape_into(out, text, false);
  return out;
}

std::string quoted(std::string_view text) {
  std::string out = "\"";
  escape_into(out, text, true);
  out += '"';
  return out;
}

std::string clipped(std::string_view text, std::size_t most) {
  if (text.size() <= most) return std::string(text);
  // The text is longer than `most` here, so text[end] is in range. With "aé" (61 C3 A9) and most =
  // 2, text[2] is a continuation byte, end drops to 1 and the result is "a…". Three steps are
  // enough, as a UTF-8 sequence has at most three continuation bytes.
  std::size_t end = most;
  // Back to the start of a UTF-8 sequence, so no character is cut in two.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80 && most - end < 3) --end;
  return std::string(text.substr(0, end)) + "…";
}

}  // namespace quillgraph
