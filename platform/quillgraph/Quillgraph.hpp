// The host library: canvas plots drawn as text.
#pragma once

#include "contract/Contract.hpp"
#include "platform/quillgraph/AsciiCanvas.hpp"
#include "platform/quillgraph/BlockCanvas.hpp"
#include "platform/quillgraph/BrailleCanvas.hpp"
#include "platform/quillgraph/Canvas.hpp"
#include "platform/quillgraph/Defaults.hpp"
#include "platform/quillgraph/ImageGraphics.hpp"
#include "platform/quillgraph/Lineplot.hpp"
#include "platform/quillgraph/Output.hpp"
#include "platform/quillgraph/Plot.hpp"
#include "platform/quillgraph/PlotOptions.hpp"
#include "platform/quillgraph/Scatterplot.hpp"
#include "platform/quillgraph/TerminalHook.hpp"
#include "platform/quillgraph/Unitless.hpp"
