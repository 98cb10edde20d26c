#include "platform/panels/VisibleText.hpp"

#include "contract/Printable.hpp"

#include <utf8proc.h>

#include <algorithm>

namespace panels {

namespace {

constexpr std::string_view reset = "\x1b[0m";

void escape_byte(std::string& out, unsigned char b) {
  static constexpr char hex[] = "0123456789abcdef";
  out += "\\x";
  out += hex[b >> 4];
  out += hex[b & 0xF];
}

bool printable_ascii(unsigned char b) noexcept { return b >= 0x20 && b < 0x7f; }

// The length of the color sequence ESC [ (digits ; :)* m at the start of `s`, or 0.
std::size_t color_sequence(std::string_view s) noexcept {
  if (s.size() < 3 || s[0] != '\x1b' || s[1] != '[') return 0;
  for (std::size_t i = 2; i < s.size(); ++i) {
    const char c = s[i];
    if (c == 'm') return i + 1;
    if (!((c >= '0' && c <= '9') || c == ';' || c == ':')) return 0;
  }
  return 0;
}

bool is_reset(std::string_view sequence) noexcept { return sequence == "\x1b[m" || sequence == reset; }

// Characters that reorder or break the displayed text, besides the C0 and C1 controls.
bool layout_control(utf8proc_int32_t c) noexcept {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) ||
         c == 0x2028 || c == 0x2029;
}

// Box drawing, block elements (U+2500-U+259F) and braille (U+2800-U+28FF):
// one column each and never escaped, the bulk of a plot. The length of such a
// character at the start of `s`, or 0.
std::size_t plot_glyph(std::string_view s) noexcept {
  if (s.size() < 3 || static_cast<unsigned char>(s[0]) != 0xE2) return 0;
  const auto b1 = static_cast<unsigned char>(s[1]), b2 = static_cast<unsigned char>(s[2]);
  if ((b2 & 0xC0) != 0x80) return 0;
  const bool box = b1 >= 0x94 && (b1 < 0x96 || (b1 == 0x96 && b2 <= 0x9F));
  const bool braille = b1 >= 0xA0 && b1 <= 0xA3;
  return box || braille ? 3 : 0;
}

struct Decoded {
  utf8proc_int32_t code = -1;
  std::size_t length = 0;  // 0: an invalid byte
};

Decoded decode(std::string_view s) noexcept {
  utf8proc_int32_t code = 0;
  const utf8proc_ssize_t n =
      utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(s.data()), static_cast<utf8proc_ssize_t>(s.size()), &code);
  if (n <= 0) return {};
  return {code, static_cast<std::size_t>(n)};
}

// Columns of characters in a row: U+FE0F after a narrow pictograph draws it
// as a wide emoji, so it adds the second column (as in "❤\uFE0F"), the rule
// of the host's measure. Any other character in between ends the pair.
class Columns {
 public:
  std::size_t operator()(utf8proc_int32_t code) noexcept {
    int w = utf8proc_charwidth(code);
    if (code == 0xFE0F && after_narrow_pictograph_) w = 1;
    const auto bound = utf8proc_get_property(code)->boundclass;
    after_narrow_pictograph_ =
        w == 1 && (bound == UTF8PROC_BOUNDCLASS_EXTENDED_PICTOGRAPHIC || bound == UTF8PROC_BOUNDCLASS_E_ZWG);
    return w > 0 ? static_cast<std::size_t>(w) : 0;
  }
  // A character outside those counted here: ASCII, a tab, an escaped byte.
  void other() noexcept { after_narrow_pictograph_ = false; }

 private:
  bool after_narrow_pictograph_ = false;
};

// The walk over a line of caller text: it keeps color sequences, expands
// tabs, escapes what printable() escapes (and line separators), and stops
// before the first character that would take the line past `limit` columns.
VisibleLine clean(std::string_view s, std::size_t limit) {
  VisibleLine out;
  out.text.reserve(s.size() + 8);
  bool open_color = false;
  Columns columns_of;
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (printable_ascii(b)) {
      if (out.width >= limit) break;
      std::size_t j = i + 1;
      while (j < s.size() && j - i < limit - out.width && printable_ascii(static_cast<unsigned char>(s[j]))) ++j;
      out.text.append(s.data() + i, j - i);
      out.width += j - i;
      columns_of.other();
      i = j;
      continue;
    }
    if (b == 0x1b) {
      if (const std::size_t n = color_sequence(s.substr(i))) {
        const std::string_view sequence = s.substr(i, n);
        out.text += sequence;
        open_color = !is_reset(sequence);
        i += n;
        continue;
      }
    }
    if (b == '\t') {
      const std::size_t to = std::min((out.width / 8 + 1) * 8, limit);
      if (to <= out.width) break;
      out.text.append(to - out.width, ' ');
      out.width = to;
      columns_of.other();
      ++i;
      continue;
    }
    if (b < 0x80) {  // C0 controls and DEL
      if (limit - out.width < 4) break;
      escape_byte(out.text, b);
      out.width += 4;
      columns_of.other();
      ++i;
      continue;
    }
    if (const std::size_t n = plot_glyph(s.substr(i))) {
      if (out.width >= limit) break;
      out.text.append(s.data() + i, n);
      ++out.width;
      columns_of.other();
      i += n;
      continue;
    }
    const Decoded d = decode(s.substr(i));
    if (d.length == 0) {
      if (limit - out.width < 4) break;
      escape_byte(out.text, b);
      out.width += 4;
      columns_of.other();
      ++i;
      continue;
    }
    if (utf8proc_category(d.code) == UTF8PROC_CATEGORY_CC || layout_control(d.code)) {
      if (limit - out.width < 4 * d.length) break;
      for (std::size_t k = 0; k < d.length; ++k) escape_byte(out.text, static_cast<unsigned char>(s[i + k]));
      out.width += 4 * d.length;
      columns_of.other();
    } else {
      Columns next = columns_of;
      const std::size_t w = next(d.code);
      if (limit - out.width < w) break;
      columns_of = next;
      out.text.append(s.data() + i, d.length);
      out.width += w;
    }
    i += d.length;
  }
  if (open_color) out.text += reset;
  return out;
}

}  // namespace

VisibleLine visible_line(std::string_view line, std::size_t columns) { return clean(line, columns); }

std::vector<VisibleLine> visible_lines(std::string_view text, std::size_t count, std::size_t columns) {
  std::vector<VisibleLine> lines;
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  std::size_t start = 0;
  while (lines.size() < count) {
    const std::size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(visible_line(line, columns));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

std::string escape(std::string_view text) { return quillgraph::printable(text); }

std::size_t display_width(std::string_view s) {
  std::size_t width = 0, i = 0;
  Columns columns_of;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      if (const std::size_t n = b == 0x1b ? color_sequence(s.substr(i)) : 0) {
        i += n;
        continue;
      }
      width += printable_ascii(b) ? 1 : 0;
      columns_of.other();
      ++i;
      continue;
    }
    const Decoded d = decode(s.substr(i));
    if (d.length) {
      width += columns_of(d.code);
      i += d.length;
    } else {
      ++width;
      columns_of.other();
      ++i;
    }
  }
  return width;
}

VisibleLine cut(const VisibleLine& line, std::size_t columns) {
  if (line.width <= columns) return line;
  const std::string_view s = line.text;
  VisibleLine out;
  out.text.reserve(s.size());
  bool colored = false, full = false;
  Columns columns_of;
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b == 0x1b) {
      if (const std::size_t n = color_sequence(s.substr(i))) {  // kept: later colors close earlier ones
        out.text += s.substr(i, n);
        colored = true;
        i += n;
        continue;
      }
    }
    const Decoded d = b < 0x80 ? Decoded{b, 1} : decode(s.substr(i));
    const std::size_t length = d.length ? d.length : 1;
    std::size_t w = 1;
    if (b < 0x80 || !d.length)
      columns_of.other();
    else
      w = columns_of(d.code);
    if (!full && out.width + w <= columns) {
      out.text += s.substr(i, length);
      out.width += w;
    } else {
      full = true;
    }
    i += length;
  }
  if (colored) out.text += reset;
  return out;
}

}  // namespace panels
