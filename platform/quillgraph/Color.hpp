// Terminal colors: the 16 ANSI colors and the xterm 256-color palette.
#pragma once

#include <cstdint>
#include <string>

#include "contract/Value.hpp"

namespace quillgraph {

class Color {
 public:
  constexpr Color() noexcept = default;  // the terminal's default color
  static constexpr Color index(std::uint8_t i) noexcept { return Color(static_cast<std::int16_t>(i)); }

  static constexpr Color black() noexcept { return index(0); }
  static constexpr Color red() noexcept { return index(1); }
  static constexpr Color green() noexcept { return index(2); }
  static constexpr Color yellow() noexcept { return index(3); }
  static constexpr Color blue() noexcept { return index(4); }
  static constexpr Color magenta() noexcept { return index(5); }
  static constexpr Color cyan() noexcept { return index(6); }
  static constexpr Color white() noexcept { return index(7); }

  constexpr bool is_default() const noexcept { return code_ < 0; }
  constexpr int code() const noexcept { return code_; }

  // The SGR sequence that selects this color as foreground ("" for the default).
  std::string ansi() const;

  // The color of series number `n` (0-based) when the caller names none.
  static Color cycle(std::size_t n) noexcept;

  // A color from an option value: a name (Symbol or Text: "red", "light_blue",
  // "default", ...) or a palette index 0-255. Anything else is an error
  // naming `option` and the value.
  static Color from_value(const Value& v, const std::string& option);

  friend constexpr bool operator==(Color, Color) noexcept = default;

 private:
  constexpr explicit Color(std::int16_t code) noexcept : code_(code) {}
  std::int16_t code_ = -1;
};

inline constexpr const char* ansi_reset = "\x1b[0m";

}  // namespace quillgraph
