// One series being drawn onto a canvas plot: its style is read and checked
// from the options first, then points arrive in pieces of plain doubles.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "contract/KeywordSet.hpp"
#include "platform/quillgraph/Canvas.hpp"
#include "platform/quillgraph/LineDrawer.hpp"
#include "platform/quillgraph/PixelMap.hpp"
#include "platform/quillgraph/PlotFrame.hpp"

namespace quillgraph {

class SeriesDrawing {
 public:
  // Reads the series options (an error names a wrong one, and then the plot
  // is unchanged), counts the series and names it in the legend.
  SeriesDrawing(PlotFrame& frame, Canvas& canvas, const KeywordSet& kw, SeriesKind kind,
                std::string_view operation);

  void add(const double* xs, const double* ys, std::size_t n);

 private:
  void add_points(const double* xs, const double* ys, std::size_t n);

  Canvas& canvas_;
  PixelMap map_;
  PlotFrame::SeriesStyle style_;
  std::optional<LineDrawer> line_;  // empty for a scatter series
};

}  // namespace quillgraph
