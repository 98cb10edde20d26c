/*
 * Narrows or resamples graphics already drawn so that the rendering fits the given columns, then
 * records those columns on the frame, where the renderer reads them to place notes and legend.
 */
#include "platform/quillgraph/RefitWidth.hpp"

#include "platform/quillgraph/FitWidth.hpp"

namespace quillgraph::detail {

void refit_canvas(PlotFrame& frame, Canvas& canvas, const OutputColumns& output) {
  canvas.resample_columns(fit_width(frame, canvas.ascii_only(), output, canvas.rows()));
  frame.set_fit_columns(output.columns);
}

void refit_image(PlotFrame& frame, ImageGraphics& image, const OutputColumns& output) {
  image = image.narrowed(fit_width(frame, image.ascii_only(), output, image.rows()));
  frame.set_fit_columns(output.columns);
}

void refit_heatmap(PlotFrame& frame, HeatmapGraphics& heatmap, const OutputColumns& output) {
  // The key takes its columns off first: of 80 with a key of 12, 68 remain for the fit. A key as
  // wide as the output leaves 1, as the unsigned difference must not wrap.
  const std::size_t key = heatmap.key_columns();
  const OutputColumns beside_key{output.columns > key ? output.columns - key : 1, output.source, output.asked,
                                 output.remedy};
  heatmap = heatmap.narrowed(fit_width(frame, heatmap.ascii_only(), beside_key, heatmap.rows()));
  frame.set_fit_columns(output.columns);
}

}  // namespace quillgraph::detail
