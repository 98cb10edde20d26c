/*
 * Builds the colormaps and looks them up by name. Each map is expanded from its ten anchors into a
 * full table when it is constructed, so finding the color of a value is only a clamp, a rounding
 * and an index. The maps live in one static array, which the name list and the lookup both walk.
 */
#include "platform/quillgraph/Colormap.hpp"

#include <cmath>
#include <stdexcept>

#include "contract/Printable.hpp"

namespace quillgraph {

namespace {

constexpr Rgb hex(unsigned v) noexcept {
  return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8 & 0xff),
          static_cast<std::uint8_t>(v & 0xff)};
}

// Ten colors at 0, 1/9, ..., 1 of each map, as published with it.
const std::array<Colormap, 5>& maps() {
  // Built on the first call and kept until the process ends, so the references that named() hands
  // out stay valid.
  static const std::array<Colormap, 5> all = {{
      {"viridis", {hex(0x440154), hex(0x482878), hex(0x3E4A89), hex(0x31688E), hex(0x26828E), hex(0x1F9E89),
                   hex(0x35B779), hex(0x6DCD59), hex(0xB4DE2C), hex(0xFDE725)}},
      {"magma", {hex(0x000004), hex(0x180F3E), hex(0x451077), hex(0x721F81), hex(0x9F2F7F), hex(0xCD4071),
                 hex(0xF1605D), hex(0xFD9567), hex(0xFEC98D), hex(0xFCFDBF)}},
      {"inferno", {hex(0x000004), hex(0x1B0C42), hex(0x4B0C6B), hex(0x781C6D), hex(0xA52C60), hex(0xCF4446),
                   hex(0xED6925), hex(0xFB9A06), hex(0xF7D03C), hex(0xFCFFA4)}},
      {"plasma", {hex(0x0D0887), hex(0x47039F), hex(0x7301A8), hex(0x9C179E), hex(0xBD3786), hex(0xD8576B),
                  hex(0xED7953), hex(0xFA9E3B), hex(0xFDC926), hex(0xF0F921)}},
      {"cividis", {hex(0x00204D), hex(0x00336F), hex(0x39486B), hex(0x575C6D), hex(0x707173), hex(0x8A8779),
                   hex(0xA69D75), hex(0xC4B56C), hex(0xE4CF5B), hex(0xFFEA46)}},
  }};
  return all;
}

// The difference b - a is taken as int and may be negative, so channels can fall as well as rise
// between anchors.
std::uint8_t mix(std::uint8_t a, std::uint8_t b, double f) noexcept {
  return static_cast<std::uint8_t>(std::lround(a + (b - a) * f));
}

}  // namespace

Colormap::Colormap(std::string_view name, const std::array<Rgb, 10>& anchors) noexcept : name_(name) {
  for (std::size_t i = 0; i < size; ++i) {
    const double at = static_cast<double>(i) * 9 / (size - 1);
    // The cap matters for the last entry: i = 255 gives at = 9, and k = 8 with f = 1 yields the
    // tenth anchor instead of reading past it. For i = 14, at is about 0.494, so k = 0 and a red
    // going from 68 to 72 becomes 70.
    const auto k = std::min<std::size_t>(static_cast<std::size_t>(at), 8);
    const double f = at - static_cast<double>(k);
    table_[i] = {mix(anchors[k].r, anchors[k + 1].r, f), mix(anchors[k].g, anchors[k + 1].g, f),
                 mix(anchors[k].b, anchors[k + 1].b, f)};
  }
}

Rgb Colormap::at(double t) const noexcept {
  // Written as a negation because comparisons with NaN are false: NaN leaves here and never
  // reaches the rounding below.
  if (!(t > 0)) return table_.front();
  if (t >= 1) return table_.back();
  // Takes the nearest entry, halves up: t = 0.5 gives 127.5, so entry 128.
  return table_[static_cast<std::size_t>(std::lround(t * (size - 1)))];
}

std::vector<std::string> Colormap::names() {
  std::vector<std::string> out;
  for (const Colormap& m : maps()) out.emplace_back(m.name());
  return out;
}

const Colormap& Colormap::named(const Symbol& name, std::string_view option) {
  for (const Colormap& m : maps())
    if (m.name() == name.name()) return m;
  std::string known;
  for (const std::string& n : names()) known += (known.empty() ? "" : ", ") + n;
  throw std::invalid_argument(std::string(option) + ": unknown colormap :" + printable(name.name()) + " (known: " +
                              known + ")");
}

// The lookup is made only for its exception; the setting's name takes the place of the option in
// the message.
void check_colormap_default(std::string_view name, const Symbol& value) { (void)Colormap::named(value, name); }

}  // namespace quillgraph
