// The dash patterns of line series.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quillgraph {

// Dash patterns of lines: dot k of every 12 along a line's longer direction
// is drawn when bit k is set.
enum class LinePattern : std::uint16_t {
  solid = 0xFFF,
  dashed = 0x3CF,    // 4 on, 2 off, 4 on, 2 off
  dotted = 0x333,    // 2 on, 2 off
  dash_dot = 0x33F,  // 6 on, 2 off, 2 on, 2 off
};

inline bool pattern_keeps(LinePattern pattern, std::size_t position) noexcept {
  return (static_cast<unsigned>(pattern) >> (position % 12)) & 1u;
}

}  // namespace quillgraph
