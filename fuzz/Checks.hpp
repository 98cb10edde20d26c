// Checks shared by the fuzz targets. QUILLFUZZ_CHECK(c) names the check that
// failed and aborts, which the fuzzer reports with the input; terminal_safe
// says whether text may reach a terminal or a message: valid UTF-8 with no
// control character, C1 controls included, and at most the color sequences
// (ESC [ digits, ';' and ':' m) where those are kept.
#pragma once

#include <utf8proc.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#define QUILLFUZZ_CHECK(c)                                                           \
  do {                                                                               \
    if (!(c)) {                                                                      \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #c);     \
      std::abort();                                                                  \
    }                                                                                \
  } while (false)

namespace quillfuzz {

inline bool terminal_safe(std::string_view text, bool colors_allowed = false, bool newlines_allowed = false) {
  const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  std::size_t i = 0;
  while (i < text.size()) {
    if (colors_allowed && text[i] == '\x1b' && i + 1 < text.size() && text[i + 1] == '[') {
      std::size_t j = i + 2;
      while (j < text.size() && ((text[j] >= '0' && text[j] <= '9') || text[j] == ';' || text[j] == ':')) ++j;
      if (j < text.size() && text[j] == 'm') {
        i = j + 1;
        continue;
      }
      return false;
    }
    utf8proc_int32_t c = 0;
    const auto n = utf8proc_iterate(p + i, static_cast<utf8proc_ssize_t>(text.size() - i), &c);
    if (n <= 0) return false;
    if (c == '\n' && newlines_allowed) {
      i += static_cast<std::size_t>(n);
      continue;
    }
    if (c < 0x20 || (c >= 0x7f && c < 0xa0)) return false;
    i += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace quillfuzz
