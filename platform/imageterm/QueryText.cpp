/*
 * Inspects the text of terminal queries: counts the device attributes requests in it, checks that
 * it consists of whole escape sequences, and renders raw bytes as printable text. The checker
 * walks the text once, and each branch leaves the index just past the sequence it accepted.
 */
#include "platform/imageterm/QueryText.hpp"

namespace imageterm::detail {

std::size_t requests_in(std::string_view query) {
  std::size_t n = 0;
  // Both spellings of the request count, with the parameter left out or given as 0.
  for (std::string_view form : {std::string_view("\x1b[c"), std::string_view("\x1b[0c")})
    for (std::size_t at = query.find(form); at != std::string_view::npos; at = query.find(form, at + 1)) ++n;
  return n;
}

namespace {
bool in(unsigned char c, unsigned char low, unsigned char high) noexcept { return c >= low && c <= high; }
}  // namespace

// Text between the sequences would show on the screen, and a lone control
// character would act on the terminal: both make it no query.
bool is_query_text(std::string_view q) noexcept {
  std::size_t i = 0;
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(q[k]); };
  while (i < q.size()) {
    // Steps past the escape byte; text that ends right there is an unfinished sequence.
    if (at(i) != 0x1b || ++i == q.size()) return false;
    const unsigned char kind = at(i++);
    if (kind == '[') {
      while (i < q.size() && in(at(i), 0x30, 0x3f)) ++i;
      while (i < q.size() && in(at(i), 0x20, 0x2f)) ++i;
      if (i == q.size() || !in(at(i), 0x40, 0x7e)) return false;
      ++i;
    } else if (kind == ']' || kind == 'P' || kind == '_' || kind == '^') {
      // A string sequence runs to ESC and a backslash, or for "]" also to BEL. Each break leaves
      // the index on the terminator's last byte, which the increment after the loop passes.
      for (;; ++i) {
        if (i == q.size()) return false;
        if (at(i) == 0x07 && kind == ']') break;
        if (at(i) == 0x1b) {
          if (i + 1 == q.size() || q[i + 1] != '\\') return false;
          ++i;
          break;
        }
        if (!in(at(i), 0x20, 0x7e)) return false;
      }
      ++i;
    } else if (in(kind, 0x20, 0x2f)) {
      while (i < q.size() && in(at(i), 0x20, 0x2f)) ++i;
      if (i == q.size() || !in(at(i), 0x30, 0x7e)) return false;
      ++i;
    } else if (!in(kind, 0x30, 0x7e)) {
      return false;
    }
  }
  // Empty text also arrives here and is accepted.
  return true;
}

std::string shown(std::string_view bytes) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes.substr(0, 64)) {
    // Spaces and backslashes are written in hex too, so an escape in the result cannot be mistaken
    // for literal input: a backslash becomes \x5C.
    if (c > 0x20 && c < 0x7f && c != '\\') {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  if (bytes.size() > 64) out += "...";
  return out;
}

}  // namespace imageterm::detail
