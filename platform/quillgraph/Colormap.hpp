// Perceptually uniform colormaps for heatmaps: viridis (the default), magma,
// inferno, plasma and cividis (van der Walt and Smith, 2015; Nuñez et al.,
// 2018). Each is a table of 256 colors, interpolated in sRGB between its
// ten published anchor colors.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "contract/Symbol.hpp"
#include "platform/quillgraph/AnsiColor.hpp"

namespace quillgraph {

class Colormap {
 public:
  static constexpr std::size_t size = 256;

  // The color of t from 0 (low) to 1 (high); t outside is clamped, NaN is low.
  Rgb at(double t) const noexcept;
  std::string_view name() const noexcept { return name_; }

  // The map called `name`; an error naming `option` and listing the known
  // names otherwise.
  static const Colormap& named(const Symbol& name, std::string_view option = "option 'colormap'");
  static std::vector<std::string> names();

  Colormap(std::string_view name, const std::array<Rgb, 10>& anchors) noexcept;

 private:
  std::string_view name_;
  std::array<Rgb, size> table_;
};

// Throws as Colormap::named does, for a default setting called `name`.
void check_colormap_default(std::string_view name, const Symbol& value);

}  // namespace quillgraph
