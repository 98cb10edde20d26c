#include "platform/quillgraph/RefitWidth.hpp"

#include "platform/quillgraph/FitWidth.hpp"

namespace quillgraph::detail {

void refit_canvas(PlotFrame& frame, Canvas& canvas, const OutputColumns& output) {
  canvas.resample_columns(fit_width(frame, canvas.ascii_only(), output));
  frame.set_fit_columns(output.columns);
}

void refit_image(PlotFrame& frame, ImageGraphics& image, const OutputColumns& output) {
  image = image.narrowed(fit_width(frame, image.ascii_only(), output));
  frame.set_fit_columns(output.columns);
}

}  // namespace quillgraph::detail
