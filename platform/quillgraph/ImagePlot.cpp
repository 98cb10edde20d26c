/*
 * Turns plot options and an image into a plot configuration and a graphics ready to render. The
 * options are read first, since the axis limits, the width and the row limit build on them.
 * Fitting comes last because it needs the width, the row limit and the cell shape.
 */
#include "platform/quillgraph/ImagePlot.hpp"

#include <unistd.h>

#include "platform/colors/Resample.hpp"
#include "platform/quillgraph/FitWidth.hpp"
#include "platform/quillgraph/TerminalHook.hpp"

namespace quillgraph::detail {

namespace {
// The row limit when no height is given, high enough that the aspect normally decides the rows.
constexpr std::size_t max_image_rows = 4096;
constexpr std::int64_t max_cell_pixels = 1024;  // larger reports are taken as wrong
}  // namespace

CellShape terminal_cell_shape(const colors::ImageView& image) {
  if (!isatty(STDOUT_FILENO)) return {};
  const TerminalSpecs specs = terminal_specs_for(image);
  if (!specs.size_known || !specs.char_w || !specs.char_h) return {};
  const std::int64_t w = *specs.char_w, h = *specs.char_h;
  if (w <= 0 || h <= 0 || w > max_cell_pixels || h > max_cell_pixels) return {};
  return {static_cast<std::size_t>(w), static_cast<std::size_t>(h)};
}

ImagePlotSetup image_plot_setup(const ImageGraphics& graphics, const KeywordSet& kw) {
  PlotConfig config = plot_config(type_of<void>(), kw);
  if (!kw.contains("labels")) config.labels = false;
  if (const colors::ImageView* image = graphics.image()) {
    const colors::FrameShape f = colors::frame_shape(*image);
    config.xlim = {1.0, static_cast<double>(f.cols)};
    config.ylim = {static_cast<double>(f.rows), 1.0};  // the first row at the top
  }
  // Width `auto`: the columns the whole rendering leaves for the image.
  const std::size_t rows = kw.contains("height") ? config.height : max_image_rows;
  const std::size_t width = config.fit ? fit_width(PlotFrame(config, Extent{}, Extent{}), false, *config.fit, rows)
                                       : config.width;
  // A graphics that already holds cells is not scaled again by fitted(), so the terminal is not
  // asked about it.
  const CellShape cell = graphics.image() ? terminal_cell_shape(*graphics.image()) : CellShape{};
  ImageGraphics fitted = graphics.fitted(width, rows, cell);
  return {config, std::move(fitted)};
}

}  // namespace quillgraph::detail
