// Palette refinement for libsixel's palettes. libsixel chooses its palette
// from colors cut to 5 bits a channel, so each entry may lie several levels
// away from the colors it stands for (white comes out as 247); a picture of
// a few flat colors, or one made darker by its opacity, then loses 6 to
// 10 dB. A few rounds of moving each entry to the mean of the colors nearest
// to it, at full precision, mend that.
#pragma once

#include <cstddef>
#include <cstdint>

namespace imageterm::detail {

// `palette` holds `colors` entries of 3 bytes (RGB), improved in place for
// the `count` packed RGB888 pixels at `rgb`. An entry that no color is
// nearest to stays as it was.
void refine_palette(const std::uint8_t* rgb, std::size_t count, std::uint8_t* palette, int colors);

}  // namespace imageterm::detail
