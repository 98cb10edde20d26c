#include "platform/quillgraph/AnsiColor.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <limits>

namespace quillgraph {

namespace {

constexpr std::array<Rgb, 16> ansi16 = {{{0, 0, 0},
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

constexpr std::array<std::uint8_t, 6> cube_level = {0, 95, 135, 175, 215, 255};

// Squared distance weighted by the mean red ("redmean"): cheap, and closer to
// what the eye sees than plain RGB distance.
long distance(Rgb a, Rgb b) noexcept {
  const long mean_r = (long{a.r} + b.r) / 2;
  const long dr = long{a.r} - b.r, dg = long{a.g} - b.g, db = long{a.b} - b.b;
  return ((512 + mean_r) * dr * dr >> 8) + 4 * dg * dg + ((767 - mean_r) * db * db >> 8);
}

// The cube level nearest to one channel value.
unsigned nearest_level(std::uint8_t v) noexcept {
  unsigned best = 0;
  for (unsigned i = 1; i < cube_level.size(); ++i)
    if (std::abs(int{cube_level[i]} - v) < std::abs(int{cube_level[best]} - v)) best = i;
  return best;
}

void append_number(std::string& out, unsigned v) {
  char digits[4];
  const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
  out.append(digits, end);
}

void append_ansi16(std::string& out, std::uint8_t index, Layer layer) {
  const unsigned base = layer == Layer::foreground ? 30 : 40;
  out += "\x1b[";
  append_number(out, index < 8 ? base + index : base + 60 + (index - 8u));
  out += 'm';
}

void append_ansi256(std::string& out, std::uint8_t index, Layer layer) {
  out += layer == Layer::foreground ? "\x1b[38;5;" : "\x1b[48;5;";
  append_number(out, index);
  out += 'm';
}

}  // namespace

Rgb xterm_rgb(std::uint8_t index) noexcept {
  if (index < 16) return ansi16[index];
  if (index < 232) {
    const unsigned i = index - 16u;
    return {cube_level[i / 36], cube_level[i / 6 % 6], cube_level[i % 6]};
  }
  const auto v = static_cast<std::uint8_t>(8 + 10 * (index - 232));
  return {v, v, v};
}

std::uint8_t nearest_xterm256(Rgb c) noexcept {
  const unsigned r = nearest_level(c.r), g = nearest_level(c.g), b = nearest_level(c.b);
  auto best = static_cast<std::uint8_t>(16 + 36 * r + 6 * g + b);
  long best_distance = distance(c, xterm_rgb(best));
  // The gray ramp is finer than the cube's grays: try the gray nearest the mean.
  const int mean = (c.r + c.g + c.b) / 3;
  const int step = mean < 8 ? 0 : mean > 238 ? 23 : (mean - 8 + 5) / 10;
  const auto gray = static_cast<std::uint8_t>(232 + std::min(step, 23));
  if (distance(c, xterm_rgb(gray)) < best_distance) best = gray;
  return best;
}

std::uint8_t nearest_ansi16(Rgb c) noexcept {
  std::uint8_t best = 0;
  long best_distance = std::numeric_limits<long>::max();
  for (std::uint8_t i = 0; i < ansi16.size(); ++i)
    if (const long d = distance(c, ansi16[i]); d < best_distance) {
      best = i;
      best_distance = d;
    }
  return best;
}

void append_sgr(std::string& out, Rgb c, ColorDepth depth, Layer layer) {
  switch (depth) {
    case ColorDepth::none:
      return;
    case ColorDepth::ansi16:
      return append_ansi16(out, nearest_ansi16(c), layer);
    case ColorDepth::ansi256:
      return append_ansi256(out, nearest_xterm256(c), layer);
    case ColorDepth::truecolor:
      out += layer == Layer::foreground ? "\x1b[38;2;" : "\x1b[48;2;";
      append_number(out, c.r);
      out += ';';
      append_number(out, c.g);
      out += ';';
      append_number(out, c.b);
      out += 'm';
      return;
  }
}

void append_sgr_index(std::string& out, std::uint8_t index, ColorDepth depth, Layer layer) {
  if (depth == ColorDepth::none) return;
  if (index < 16) return append_ansi16(out, index, layer);
  if (depth == ColorDepth::ansi16) return append_ansi16(out, nearest_ansi16(xterm_rgb(index)), layer);
  append_ansi256(out, index, layer);
}

}  // namespace quillgraph
