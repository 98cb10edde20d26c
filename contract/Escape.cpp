/*
 * Walks the text one UTF-8 sequence at a time, copying ordinary characters and writing the rest as
 * hex escapes. decode validates a sequence and gives its length, unsafe judges the code point, and
 * escape_text chooses between copying and escaping, then steps past the bytes it handled.
 */
#include "contract/Escape.hpp"

#include <cstdint>

namespace quillgraph {

namespace {

void escape_bytes(std::string& out, std::string_view bytes) {
  static constexpr char hex[] = "0123456789abcdef";
  for (unsigned char b : bytes) {
    out += "\\x";
    out += hex[b >> 4];
    out += hex[b & 0xf];
  }
}

// The length of the valid UTF-8 sequence at the start of `s` and its code
// point, or 0 when it is not one (overlong, surrogate, beyond U+10FFFF, cut).
std::size_t decode(std::string_view s, char32_t& code) {
  // Reads the first byte unchecked, so s must not be empty; the loop in escape_text ensures that.
  const auto b0 = static_cast<unsigned char>(s[0]);
  std::size_t n = 0;
  char32_t min = 0;
  if (b0 < 0x80) {
    code = b0;
    return 1;
  } else if ((b0 & 0xe0) == 0xc0) {
    n = 2, code = b0 & 0x1f, min = 0x80;
  } else if ((b0 & 0xf0) == 0xe0) {
    n = 3, code = b0 & 0x0f, min = 0x800;
  } else if ((b0 & 0xf8) == 0xf0) {
    n = 4, code = b0 & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (s.size() < n) return 0;
  for (std::size_t i = 1; i < n; ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if ((b & 0xc0) != 0x80) return 0;
    code = (code << 6) | (b & 0x3f);
  }
  // min rejects encodings longer than needed: C0 80 decodes to 0, below the two-byte minimum of
  // 0x80.
  if (code < min || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
  return n;
}

bool unsafe(char32_t c) {
  return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x61c || c == 0x200e || c == 0x200f ||
         (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

std::string escape_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    char32_t code = 0;
    std::size_t n = decode(text, code);
    if (n == 0) {
      // Consumes a single byte, so decoding resumes at the next one and valid text after a stray
      // byte is kept.
      escape_bytes(out, text.substr(0, 1));
      n = 1;
    } else if (unsafe(code)) {
      escape_bytes(out, text.substr(0, n));
    } else {
      out.append(text.substr(0, n));
    }
    text.remove_prefix(n);
  }
  return out;
}

std::string quoted_text(std::string_view text) { return '"' + escape_text(text) + '"'; }

}  // namespace quillgraph
