// The cell-size report parser on any bytes: it never crashes or throws, its
// flag says exactly that both sizes are there, and on ASCII input (where
// only 0 to 9 are digits) it agrees with a plain scan for the leftmost report.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>

#include "ext/picture/CellSizeReply.hpp"

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

std::optional<std::int64_t> value_of(std::string_view digits) {
  std::int64_t v = 0;
  for (char c : digits) {
    if (v > (std::numeric_limits<std::int64_t>::max() - (c - '0')) / 10) return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

// ESC "[6;" digits ";" digits "t", leftmost.
quillgraph::TerminalSpecs plain_scan(std::string_view s) {
  for (std::size_t at = s.find("\x1b[6;"); at != std::string_view::npos; at = s.find("\x1b[6;", at + 1)) {
    std::size_t i = at + 4, h = i;
    while (i < s.size() && digit(s[i])) ++i;
    if (i == h || i == s.size() || s[i] != ';') continue;
    const std::string_view height = s.substr(h, i - h);
    std::size_t w = ++i;
    while (i < s.size() && digit(s[i])) ++i;
    if (i == w || i == s.size() || s[i] != 't') continue;
    quillgraph::TerminalSpecs specs;
    specs.char_h = value_of(height);
    specs.char_w = value_of(s.substr(w, i - w));
    specs.size_known = specs.char_h && specs.char_w;
    return specs;
  }
  return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view answer(reinterpret_cast<const char*>(data), size);
  const quillgraph::TerminalSpecs specs = quillgraph::PictureExt::cell_size_from_answer(answer);
  if (specs.size_known != (specs.char_h.has_value() && specs.char_w.has_value())) std::abort();
  if ((specs.char_h && *specs.char_h < 0) || (specs.char_w && *specs.char_w < 0)) std::abort();
  const bool ascii = std::all_of(answer.begin(), answer.end(), [](unsigned char c) { return c < 0x80; });
  if (ascii && !(specs == plain_scan(answer))) std::abort();
  return 0;
}
