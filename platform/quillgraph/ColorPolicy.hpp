// The color policy of plots: see platform/colors/ColorPolicy.hpp for the
// order in which it is decided, for plots and images alike.
#pragma once

#include "platform/colors/ColorPolicy.hpp"

namespace quillgraph {

// How many colors a rendering may use; `none` writes plain text.
using ColorDepth = colors::TerminalDepth;
using colors::ColorPolicy;
using colors::color_depth_for;
using colors::color_policy;
using colors::set_color_policy;
using colors::text_color_depth;

namespace detail {
using colors::detail::ColorEnvironment;
using colors::detail::current_color_environment;
using colors::detail::decide_color_depth;
using colors::detail::text_depth;
}  // namespace detail

}  // namespace quillgraph
