// How an image plot is set up from its options: the plot options as for any
// plot (without `canvas`), tick labels off unless asked for, and the image
// fitted to the width. The terminal's cell size comes from the cell-size
// slot, asked once and only when standard output is a terminal.
#pragma once

#include "contract/KeywordSet.hpp"
#include "platform/quillgraph/ImageGraphics.hpp"
#include "platform/quillgraph/PlotOptions.hpp"

namespace quillgraph::detail {

struct ImagePlotSetup {
  PlotConfig config;
  ImageGraphics graphics;
};

ImagePlotSetup image_plot_setup(const ImageGraphics& graphics, const KeywordSet& kw);

// The cell shape of the terminal on standard output for `image`: the slot's
// answer when it knows a size (0 is unknown), else 1 x 2.
CellShape terminal_cell_shape(const colors::ImageView& image);

}  // namespace quillgraph::detail
