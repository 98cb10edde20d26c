// One series being drawn onto a canvas plot: its style is read and checked
// from the options first, then points arrive in pieces of plain doubles.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "contract/KeywordSet.hpp"
#include "platform/quillgraph/Callback.hpp"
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

  // Hands the points [lo, hi) of a series to `sink` in pieces; called from
  // several threads at once.
  using PieceSink = detail::Callback<void(const double* xs, const double* ys, std::size_t n)>;
  using PointFeed = detail::Callback<void(std::size_t lo, std::size_t hi, const PieceSink& sink)>;
  // The whole series, its `n` points drawn in `parts` consecutive runs on as
  // many threads (SeriesParts.cpp), the same canvas as add() gives. Only for
  // a drawing that has been given no points yet.
  void add_in_parts(std::size_t n, const PointFeed& feed, std::size_t parts);
  // How many parts pay for a series of n points on this canvas: 1 for all
  // but large ones.
  std::size_t parts_for(std::size_t n) const noexcept;

 private:
  static void add_points(Canvas& canvas, const PixelMap& map, const PlotFrame::SeriesStyle& style, const double* xs,
                         const double* ys, std::size_t n);

  Canvas& canvas_;
  PixelMap map_;
  PlotFrame::SeriesStyle style_;
  std::optional<LineDrawer> line_;  // empty for a scatter series
};

}  // namespace quillgraph
