/*
 * Maps colors to terminal palettes and writes them as SGR sequences. xterm_rgb gives the color of
 * a palette index; nearest_ansi256 and nearest_ansi16 go the other way by comparing candidates
 * with distance. append_sgr picks the search and the sequence form that fit the depth.
 */
#include "platform/colors/TerminalColor.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

namespace colors {

namespace {

// The position is the color number from which append_sgr computes its code, so the order matters.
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

constexpr std::array<std::uint8_t, 6> cube_levels = {0, 95, 135, 175, 215, 255};

// Squared distance weighted by the mean red ("redmean"): cheap, and closer to
// what the eye sees than plain RGB distance.
long distance(RGB8 a, RGB8 b) noexcept {
  // The mean red shifts weight between the outer channels: red counts 512 to 767, blue 767 to 512,
  // both over 256, and green a fixed 4. No product reaches 50 million, so a 32-bit long is enough.
  const long mean_r = (long{a.r} + b.r) / 2;
  const long dr = long{a.r} - b.r, dg = long{a.g} - b.g, db = long{a.b} - b.b;
  return ((512 + mean_r) * dr * dr >> 8) + 4 * dg * dg + ((767 - mean_r) * db * db >> 8);
}

// The cube level nearest to one channel value.
unsigned nearest_level(std::uint8_t v) noexcept {
  unsigned best = 0;
  // A tie keeps the lower level: 115 is 20 away from both 95 and 135 and gets 95.
  for (unsigned i = 1; i < cube_levels.size(); ++i)
    if (std::abs(int{cube_levels[i]} - v) < std::abs(int{cube_levels[best]} - v)) best = i;
  return best;
}

// Digits are found last first and appended in reverse: 205 is stored as 5, 0, 2. Three places hold
// the values passed here, channels and indexes up to 255 and codes up to 107; the do loop lets 0
// print one digit.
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

RGB8 xterm_rgb(std::uint8_t index) noexcept {
  if (index < 16) return ansi16_palette[index];
  if (index < 232) {
    // The offset into the cube has three base-6 digits, red first: index 110 gives 94, digits 2,
    // 3, 4, and the color 135, 175, 215.
    const unsigned i = index - 16u;
    return RGB8(cube_levels[i / 36], cube_levels[i / 6 % 6], cube_levels[i % 6]);
  }
  // The ramp runs from 8 at index 232 to 238 at 255, so the cast loses nothing.
  const auto v = static_cast<std::uint8_t>(8 + 10 * (index - 232));
  return RGB8(v, v, v);
}

std::uint8_t nearest_ansi256(RGB8 c) noexcept {
  const unsigned r = nearest_level(c.r), g = nearest_level(c.g), b = nearest_level(c.b);
  auto best = static_cast<std::uint8_t>(16 + 36 * r + 6 * g + b);
  long best_distance = distance(c, xterm_rgb(best));
  // The gray ramp is finer than the cube's grays: try the gray nearest the mean.
  const int mean = (c.r + c.g + c.b) / 3;
  // Adding 5 rounds to the nearest step of ten: a mean of 100 gives 97 / 10 = 9, index 241, whose
  // gray is 98.
  const int step = mean < 8 ? 0 : mean > 238 ? 23 : (mean - 8 + 5) / 10;
  const auto gray = static_cast<std::uint8_t>(232 + std::min(step, 23));
  // On equal distance the cube color stays.
  if (distance(c, xterm_rgb(gray)) < best_distance) best = gray;
  return best;
}

std::uint8_t nearest_ansi16(RGB8 c) noexcept {
  std::uint8_t best = 0;
  long best_distance = std::numeric_limits<long>::max();
  // The strict comparison leaves the lowest index on a tie.
  for (std::uint8_t i = 0; i < ansi16_palette.size(); ++i)
    if (const long d = distance(c, ansi16_palette[i]); d < best_distance) {
      best = i;
      best_distance = d;
    }
  return best;
}

void append_sgr(std::string& out, RGB8 c, bool background, TerminalDepth depth) {
  switch (depth) {
    case TerminalDepth::none:
      return;
    case TerminalDepth::ansi16: {
      const unsigned i = nearest_ansi16(c);
      out += "\x1b[";
      // Colors 0 to 7 use codes from 30, 8 to 15 codes from 90, and a background adds 10: color 9
      // behind the text is 90 + 9 - 8 + 10 = 101.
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
