// The host library: canvas plots drawn as text.
//
//   std::vector<double> t{0, 1, 2}, v{0.1, 0.9, 0.4};
//   std::cout << quillgraph::lineplot(t, v, {{"width", "auto"_sym}}) << '\n';
//
// Brings what such a program uses: <iostream>, <string> and <vector> too.
#pragma once

#include <iostream>
#include <string>
#include <vector>

#include "contract/Concepts.hpp"
#include "contract/Errors.hpp"
#include "contract/Forward.hpp"
#include "contract/KeywordSet.hpp"
#include "contract/KindName.hpp"
#include "contract/LogCall.hpp"
#include "contract/Nothing.hpp"
#include "contract/Options.hpp"
#include "contract/Printable.hpp"
#include "contract/Symbol.hpp"
#include "contract/TrailingOptions.hpp"
#include "contract/Type.hpp"
#include "contract/Value.hpp"
#include "platform/quillgraph/AsciiCanvas.hpp"
#include "platform/quillgraph/Barplot.hpp"
#include "platform/quillgraph/BlockCanvas.hpp"
#include "platform/quillgraph/Boxplot.hpp"
#include "platform/quillgraph/BrailleCanvas.hpp"
#include "platform/quillgraph/Canvas.hpp"
#include "platform/quillgraph/ColorPolicy.hpp"
#include "platform/quillgraph/Defaults.hpp"
#include "platform/quillgraph/Heatmap.hpp"
#include "platform/quillgraph/Histogram.hpp"
#include "platform/quillgraph/ImageGraphics.hpp"
#include "platform/quillgraph/Lineplot.hpp"
#include "platform/quillgraph/Output.hpp"
#include "platform/quillgraph/Plot.hpp"
#include "platform/quillgraph/PlotOptions.hpp"
#include "platform/quillgraph/PlotWidth.hpp"
#include "platform/quillgraph/Refused.hpp"
#include "platform/quillgraph/Scatterplot.hpp"
#include "platform/quillgraph/Stairs.hpp"
#include "platform/quillgraph/TerminalSize.hpp"
#include "platform/quillgraph/TerminalCell.hpp"
#include "platform/quillgraph/TypedOptions.hpp"
#include "platform/quillgraph/Unitless.hpp"
