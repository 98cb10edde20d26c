// A plot as text: to_string(plot, {{"color", true}}), or written to a stream,
// in color only when the stream is a terminal and NO_COLOR is not set.
#pragma once

#include <ostream>
#include <string>

#include "contract/CallLog.hpp"
#include "contract/KeywordSet.hpp"
#include "platform/quillgraph/ColorPolicy.hpp"
#include "platform/quillgraph/Plot.hpp"
#include "platform/quillgraph/Render.hpp"

namespace quillgraph {

namespace detail {
// The `color` option of a rendering; other names are an error.
bool render_color_option(const KeywordSet& kw);
}  // namespace detail

template <class G>
std::string to_string(const Plot<G>& plot) {
  log_call("to_string", plot);
  return detail::render(plot, plot.graphics(), ColorDepth::none);
}

template <class G>
std::string to_string(const Plot<G>& plot, const KeywordSet& kw) {
  log_call_with("to_string", kw, plot);
  return detail::render(plot, plot.graphics(), detail::render_color_option(kw) ? text_color_depth : ColorDepth::none);
}

template <class G>
std::ostream& operator<<(std::ostream& os, const Plot<G>& plot) {
  return os << detail::render(plot, plot.graphics(), color_depth_for(os));
}

}  // namespace quillgraph
