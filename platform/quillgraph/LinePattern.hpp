// The dash patterns of line series.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quillgraph {

// Dash patterns of lines: dot k of every 12 along a line's longer direction
// is drawn when bit k is set. A canvas keeps the dots a pattern leaves out
// too, so that a rendering with color draws every line solid (the colors tell
// the series apart) and one without color shows the dashes; a pattern the
// caller asked for (`explicit_pattern`) leaves its dots out in both.
enum class LinePattern : std::uint16_t {
  solid = 0xFFF,
  dashed = 0x3CF,    // 4 on, 2 off, 4 on, 2 off
  dotted = 0x333,    // 2 on, 2 off
  dash_dot = 0x33F,  // 6 on, 2 off, 2 on, 2 off
};

inline constexpr unsigned explicit_pattern_bit = 0x1000;

// `pattern` as the caller's own choice: dashed with color too.
constexpr LinePattern explicit_pattern(LinePattern pattern) noexcept {
  if (pattern == LinePattern::solid) return pattern;
  return static_cast<LinePattern>(static_cast<unsigned>(pattern) | explicit_pattern_bit);
}
constexpr bool is_explicit(LinePattern pattern) noexcept {
  return (static_cast<unsigned>(pattern) & explicit_pattern_bit) != 0;
}

inline bool pattern_keeps(LinePattern pattern, std::size_t position) noexcept {
  return (static_cast<unsigned>(pattern) >> (position % 12)) & 1u;
}

}  // namespace quillgraph
