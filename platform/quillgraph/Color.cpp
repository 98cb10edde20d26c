/*
 * Turns option values into colors and colors into terminal sequences. One integer code tells the
 * three forms apart: negative is the default color, values below the RGB flag are palette indexes,
 * the rest are RGB. Parsing ends in one of these forms or throws with the option's name, and
 * output picks the palette or the RGB writer by form, the default color writing nothing.
 */
#include "platform/quillgraph/Color.hpp"

#include <array>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "contract/Errors.hpp"
#include "platform/quillgraph/Text.hpp"

namespace quillgraph {

namespace {

// The position of a name is its palette index, and its light_ form is 8 higher: "blue" is 4 and
// "light_blue" is 12. Reordering the names would change the colors they select.
constexpr std::array<std::string_view, 8> names = {"black", "red", "green", "yellow", "blue", "magenta", "cyan", "white"};

int hex_digit(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#rrggbb", or nothing.
std::optional<Color> parse_hex(std::string_view text) noexcept {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  std::uint8_t channel[3];
  for (int i = 0; i < 3; ++i) {
    // Channel i takes the characters at 1 + 2i and 2 + 2i, after the '#'. In "#5f87ff" the first
    // pair gives 5 * 16 + 15 = 95.
    const int hi = hex_digit(text[1 + 2 * i]), lo = hex_digit(text[2 + 2 * i]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channel[i] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  return Color::rgb(channel[0], channel[1], channel[2]);
}

}  // namespace

Rgb Color::rgb_value() const noexcept {
  if (is_index()) return xterm_rgb(static_cast<std::uint8_t>(code_));
  if (!is_rgb()) return {};
  // The mask keeps the RGB flag, bit 24, out of the red channel.
  return {static_cast<std::uint8_t>(code_ >> 16 & 0xff), static_cast<std::uint8_t>(code_ >> 8 & 0xff),
          static_cast<std::uint8_t>(code_ & 0xff)};
}

void Color::append_ansi(std::string& out, ColorDepth depth) const {
  if (is_index())
    append_sgr_index(out, static_cast<std::uint8_t>(code_), depth, Layer::foreground);
  else if (is_rgb())
    append_sgr(out, rgb_value(), depth, Layer::foreground);
}

std::string Color::ansi(ColorDepth depth) const {
  std::string out;
  append_ansi(out, depth);
  return out;
}

Color Color::cycle(std::size_t n) noexcept {
  // Entries of the xterm 256-color cube, so that 256 colors show them exactly.
  // Relative luminance between 0.12 and 0.27: at least 3:1 against both ends.
  static constexpr std::array<Color, 6> order = {
      rgb(95, 135, 255),  // blue
      rgb(215, 0, 0),     // red
      rgb(0, 135, 0),     // green
      rgb(175, 0, 175),   // magenta
      rgb(175, 135, 0),   // dark yellow
      rgb(0, 135, 175),   // cyan
  };
  // Wraps after the last entry, so series 6 gets the color of series 0.
  return order[n % order.size()];
}

Color Color::from_value(const Value& v, const std::string& option) {
  // Stays null unless the value is a Symbol or a text, which lets both share the parsing below.
  const std::string* name = nullptr;
  if (const auto* s = v.get_if<Symbol>()) name = &s->name();
  if (const auto* t = v.get_if<std::string>()) name = t;
  if (name) {
    if (*name == "default" || *name == "normal") return Color();
    // A malformed "#..." text is no error yet: it falls through to the names, matches none and is
    // reported as unknown.
    if (auto hex = parse_hex(*name)) return *hex;
    std::string_view base = *name;
    bool light = base.starts_with("light_");
    if (light) base.remove_prefix(6);
    for (std::size_t i = 0; i < names.size(); ++i)
      if (base == names[i]) return index(static_cast<std::uint8_t>(light ? i + 8 : i));
    throw std::invalid_argument("option '" + option + "': unknown color " + printable(v.repr()) +
                                " (known: black, red, green, yellow, blue, magenta, cyan, white, their light_ forms, "
                                "default, \"#rrggbb\", or a palette index 0-255)");
  }
  if (const auto* i = v.get_if<std::int64_t>()) {
    // Must come before the cast to 8 bits, which would turn 256 into 0, that is black.
    if (*i < 0 || *i > 255)
      throw std::invalid_argument("option '" + option + "': a palette index is 0 to 255, got " + v.repr());
    return index(static_cast<std::uint8_t>(*i));
  }
  throw TypeError("keyword argument", option, "Symbol, Text or Int64", v.kind(), v.repr());
}

}  // namespace quillgraph
