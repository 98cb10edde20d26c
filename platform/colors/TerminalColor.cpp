#include "platform/colors/TerminalColor.hpp"

#include <array>

namespace colors {

namespace {

constexpr std::array<std::uint8_t, 6> cube_levels = {0, 95, 135, 175, 215, 255};

constexpr std::array<RGB8, 16> ansi16_palette = {{{0, 0, 0},
                                                  {205, 0, 0},
                                                  {0, 205, 0},
                                                  {205, 205, 0},
                                                  {0, 0, 238},
                                                  {205, 0, 205},
                                                  {0, 205, 205},
                                                  {229, 229, 229},
                                                  {127, 127, 127},
                                                  {255, 0, 0},
                                                  {0, 255, 0},
                                                  {255, 255, 0},
                                                  {92, 92, 255},
                                                  {255, 0, 255},
                                                  {0, 255, 255},
                                                  {255, 255, 255}}};

int distance2(RGB8 a, RGB8 b) noexcept {
  const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return dr * dr + dg * dg + db * db;
}

int nearest_level(std::uint8_t v) noexcept {
  int best = 0;
  for (int i = 1; i < 6; ++i)
    if (std::abs(v - cube_levels[i]) < std::abs(v - cube_levels[best])) best = i;
  return best;
}

void append_number(std::string& out, unsigned v) {
  char digits[3];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v && n < 3);
  while (n) out += digits[--n];
}

}  // namespace

std::uint8_t nearest_ansi256(RGB8 c) noexcept {
  const int ri = nearest_level(c.r), gi = nearest_level(c.g), bi = nearest_level(c.b);
  const RGB8 cube(cube_levels[ri], cube_levels[gi], cube_levels[bi]);
  const int gray_index = std::min(23, std::max(0, ((c.r + c.g + c.b) / 3 - 3) / 10));
  const auto level = static_cast<std::uint8_t>(8 + 10 * gray_index);
  const RGB8 gray(level, level, level);
  if (distance2(c, gray) < distance2(c, cube)) return static_cast<std::uint8_t>(232 + gray_index);
  return static_cast<std::uint8_t>(16 + 36 * ri + 6 * gi + bi);
}

std::uint8_t nearest_ansi16(RGB8 c) noexcept {
  std::uint8_t best = 0;
  for (std::uint8_t i = 1; i < 16; ++i)
    if (distance2(c, ansi16_palette[i]) < distance2(c, ansi16_palette[best])) best = i;
  return best;
}

void append_sgr(std::string& out, RGB8 c, bool background, TerminalDepth depth) {
  switch (depth) {
    case TerminalDepth::none:
      return;
    case TerminalDepth::ansi16: {
      const unsigned i = nearest_ansi16(c);
      out += "\x1b[";
      append_number(out, (i < 8 ? 30 + i : 90 + i - 8) + (background ? 10 : 0));
      out += 'm';
      return;
    }
    case TerminalDepth::ansi256:
      out += background ? "\x1b[48;5;" : "\x1b[38;5;";
      append_number(out, nearest_ansi256(c));
      out += 'm';
      return;
    case TerminalDepth::truecolor:
      out += background ? "\x1b[48;2;" : "\x1b[38;2;";
      append_number(out, c.r);
      out += ';';
      append_number(out, c.g);
      out += ';';
      append_number(out, c.b);
      out += 'm';
      return;
  }
}

}  // namespace colors
