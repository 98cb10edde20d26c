// The graphics area of a heatmap: cells of values drawn two to a character
// (upper and lower half blocks) in the colors of a colormap, with a color bar
// beside the frame. Without 256 colors, each character is a shade (░▒▓█) and
// the bar says which shade is which range of values. NaN cells are blank.
// Row 0 of the matrix is at the bottom, as y grows upwards.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "contract/KindName.hpp"
#include "platform/quillgraph/Colormap.hpp"
#include "platform/quillgraph/Graphics.hpp"
#include "platform/quillgraph/HeatmapCells.hpp"

namespace quillgraph {

class HeatmapGraphics final : public Graphics {
 public:
  struct Style {
    double low = 0, high = 1;  // the values of the map's two ends; low < high
    const Colormap* map = nullptr;
    bool colorbar = true;
    bool unicode_exponent = true;
    std::string note;  // said in place of the bar, when there is nothing to show
  };

  HeatmapGraphics(detail::HeatmapCells cells, Style style);

  Owned<Graphics> clone_graphics() const override;
  std::size_t columns() const noexcept override { return cells_.columns; }
  std::size_t rows() const noexcept override { return (cells_.rows + 1) / 2; }
  void render_row(std::size_t row, ColorDepth depth, std::string& out) const override;
  std::vector<std::string> key(ColorDepth depth) const override;

  // The widest the key may be at any depth, with the blank before it.
  std::size_t key_columns() const;
  const Style& style() const noexcept { return style_; }

  // The same heatmap in at most `columns` columns of cells, each the mean of
  // the cells it covers.
  HeatmapGraphics narrowed(std::size_t columns) const;

  // The columns of the key of a heatmap whose values span [low, high], for
  // fitting its width before the cells are made.
  static std::size_t key_columns(const Style& style, std::size_t rows);

 private:
  // The value of display pixel row p (0 at the top) in column c.
  double at(std::size_t p, std::size_t c) const noexcept;
  // 0 to 3, for the shades.
  std::size_t level(double v) const noexcept;
  double fraction(double v) const noexcept;

  detail::HeatmapCells cells_;
  Style style_;
};

QUILLGRAPH_KIND_NAME(HeatmapGraphics, "HeatmapGraphics");

}  // namespace quillgraph
