// Whether, and with how many colors, a rendering is written. One policy
// decides for every kind of output: canvas series and image cells alike.
#pragma once

#include <ostream>

namespace quillgraph {

// How many colors a rendering may use; `none` writes plain text.
enum class ColorDepth { none, ansi16, ansi256, truecolor };

// `automatic` follows the stream and the environment; the others force it.
enum class ColorPolicy { automatic, always, never };

// The policy for the whole process, and for one stream (which wins over the
// process policy for that stream). Safe to call from any thread.
void set_color_policy(ColorPolicy policy);
void set_color_policy(const std::ostream& os, ColorPolicy policy);

// The depth a rendering written to `os` uses.
ColorDepth color_depth_for(const std::ostream& os);

// The depth of `to_string(plot, {{"color", true}})`: fixed, so that a text
// rendering does not depend on the environment.
inline constexpr ColorDepth text_color_depth = ColorDepth::ansi256;

}  // namespace quillgraph
