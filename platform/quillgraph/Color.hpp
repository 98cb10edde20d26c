// A series color: the terminal's default, a palette index (the 16 ANSI
// colors by name, or 0-255 of the xterm palette), or an RGB color. Each is
// written at the color depth of the rendering (see AnsiColor.hpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "contract/Value.hpp"
#include "platform/quillgraph/AnsiColor.hpp"
#include "platform/quillgraph/ColorPolicy.hpp"

namespace quillgraph {

class Color {
 public:
  constexpr Color() noexcept = default;  // the terminal's default color
  static constexpr Color index(std::uint8_t i) noexcept { return Color(i); }
  static constexpr Color rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) noexcept {
    return Color(rgb_flag | std::int32_t{r} << 16 | std::int32_t{g} << 8 | b);
  }
  static constexpr Color rgb(Rgb c) noexcept { return rgb(c.r, c.g, c.b); }

  static constexpr Color black() noexcept { return index(0); }
  static constexpr Color red() noexcept { return index(1); }
  static constexpr Color green() noexcept { return index(2); }
  static constexpr Color yellow() noexcept { return index(3); }
  static constexpr Color blue() noexcept { return index(4); }
  static constexpr Color magenta() noexcept { return index(5); }
  static constexpr Color cyan() noexcept { return index(6); }
  static constexpr Color white() noexcept { return index(7); }

  constexpr bool is_default() const noexcept { return code_ < 0; }
  constexpr bool is_rgb() const noexcept { return code_ >= rgb_flag; }
  constexpr bool is_index() const noexcept { return code_ >= 0 && code_ < rgb_flag; }
  // The palette index of an index color (-1 otherwise).
  constexpr int code() const noexcept { return is_index() ? code_ : -1; }
  // The RGB value: exact for an RGB color, xterm's default palette for an index.
  // Black for the default color.
  Rgb rgb_value() const noexcept;

  // Appends the sequence that selects this color as foreground at `depth`
  // (nothing for the default color or ColorDepth::none).
  void append_ansi(std::string& out, ColorDepth depth) const;
  std::string ansi(ColorDepth depth = text_color_depth) const;

  // The color of series number `n` (0-based) when the caller names none. Each
  // has a contrast ratio of at least 3:1 against black and against white, so
  // it reads on dark and light backgrounds alike.
  static Color cycle(std::size_t n) noexcept;

  // A color from an option value: a name (Symbol or Text: "red", "light_blue",
  // "default", ...), an RGB text "#rrggbb" or a palette index 0-255. Anything
  // else is an error naming `option` and the value.
  static Color from_value(const Value& v, const std::string& option);

  friend constexpr bool operator==(Color, Color) noexcept = default;

 private:
  static constexpr std::int32_t rgb_flag = 1 << 24;
  constexpr explicit Color(std::int32_t code) noexcept : code_(code) {}
  std::int32_t code_ = -1;
};

inline constexpr const char* ansi_reset = sgr_reset;

}  // namespace quillgraph
