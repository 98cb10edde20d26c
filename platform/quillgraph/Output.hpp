// A plot as text: to_string(plot, {{"color", true}}), or written to a stream
// in color as the color policy decides (see ColorPolicy.hpp for the order).
//
//   std::cout << plot << '\n';                          // follows the terminal
//   std::string text = to_string(plot, {{"color", true}});  // fixed depth
#pragma once

#include <iostream>  // for the example above
#include <optional>
#include <ostream>
#include <string>

#include "contract/KeywordSet.hpp"
#include "contract/LogCall.hpp"
#include "platform/quillgraph/ColorPolicy.hpp"
#include "platform/quillgraph/Plot.hpp"
#include "platform/quillgraph/Render.hpp"

namespace quillgraph {

namespace detail {
// The `color` option of a rendering, if given; other names are an error.
std::optional<bool> render_color_option(const KeywordSet& kw);
}  // namespace detail

template <class G>
std::string to_string(const Plot<G>& plot) {
  log_call("to_string", plot);
  return detail::render(plot, plot.graphics(), detail::text_depth(std::nullopt));
}

template <class G>
std::string to_string(const Plot<G>& plot, const KeywordSet& kw) {
  log_call_with("to_string", kw, plot);
  return detail::render(plot, plot.graphics(), detail::text_depth(detail::render_color_option(kw)));
}

template <class G>
std::ostream& operator<<(std::ostream& os, const Plot<G>& plot) {
  return os << detail::render(plot, plot.graphics(), color_depth_for(os));
}

}  // namespace quillgraph
