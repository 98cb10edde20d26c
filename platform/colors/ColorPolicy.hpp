// Whether, and with how many colors, a rendering is written. One policy
// decides for every kind of output: plots and images alike.
//
// For a stream (`std::cout << plot`, color_depth_for), the first rule that
// applies decides:
//   1. code: the stream's policy (set_color_policy(os, ...)), else the
//      process's (set_color_policy(...)); `never` gives no color, `always`
//      gives color at the depth of rule 7;
//   2. NO_COLOR set and not empty: no color;
//   3. FORCE_COLOR set and not empty: "0" or "false" no color, "1" 16 colors,
//      "2" 256 colors, "3" 24-bit, anything else color at the depth of rule 7,
//      even when the stream is not a terminal;
//      CLICOLOR_FORCE set, not empty and not "0": color as by rule 7;
//   4. TERM=dumb: no color;
//   5. a stream other than standard output or error (or one not on a
//      terminal): no color;
//   6. otherwise color, at
//   7. the depth the terminal allows: 24-bit when COLORTERM is "truecolor" or
//      "24bit" (or TERM names a direct-color terminal), 256 colors when TERM
//      names a 256-color terminal, else 16. Colors the depth lacks become the
//      nearest it has.
//
// to_string(plot, options) writes no stream, so only the process policy and
// its own `color` option apply: `never` gives plain text and `always` color
// whatever the option says; under `automatic` the option decides (default:
// plain). Its colors are always at the fixed depth `text_color_depth`, so a
// rendering to text never depends on the environment.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "platform/colors/TerminalColor.hpp"

namespace colors {

// `automatic` follows the stream and the environment; the others force it.
enum class ColorPolicy { automatic, always, never };

// The policy for the whole process, and for one stream (which wins over the
// process policy for that stream; `automatic` hands it back to the process
// policy). The stream's policy is kept in the stream itself, so it ends with
// the stream. Safe to call from any thread (a stream's own policy as safe as
// the stream).
void set_color_policy(ColorPolicy policy);
void set_color_policy(std::ostream& os, ColorPolicy policy);
ColorPolicy color_policy();

// The depth a rendering written to `os` uses.
TerminalDepth color_depth_for(const std::ostream& os);

// The depth of `to_string(plot, {{"color", true}})`: fixed, so that a text
// rendering does not depend on the environment.
inline constexpr TerminalDepth text_color_depth = TerminalDepth::ansi256;

namespace detail {

// The variables the decision reads; unset ones are empty.
struct ColorEnvironment {
  std::optional<std::string> no_color = {}, force_color = {}, clicolor_force = {}, term = {}, colorterm = {};
};
ColorEnvironment current_color_environment();

// Rules 1 to 7 above, with `policy` the one that applies to the stream.
TerminalDepth decide_color_depth(ColorPolicy policy, const ColorEnvironment& env, bool terminal);

// The depth to_string uses, given its `color` option (empty: not given).
TerminalDepth text_depth(std::optional<bool> color_option);

}  // namespace detail
}  // namespace colors
