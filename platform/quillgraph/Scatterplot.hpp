// Scatter plots: one dot or marker per point. Each series gets its own marker,
// so the plot reads without color too.
#pragma once

#include "platform/quillgraph/Lineplot.hpp"
#include "platform/quillgraph/SeriesPlots.hpp"

namespace quillgraph {

QUILLGRAPH_SERIES_PLOTS(scatterplot, SeriesKind::scatter)

}  // namespace quillgraph
