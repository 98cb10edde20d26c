// The order in which code, the environment and the stream decide color.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/quillgraph/Quillgraph.hpp"
#include "tests/support/ScopedEnvironment.hpp"

namespace quillgraph {
namespace {

using detail::ColorEnvironment;
using detail::decide_color_depth;
using testing::ScopedColorPolicy;
using testing::ScopedEnvironment;

constexpr ColorPolicy automatic = ColorPolicy::automatic, always = ColorPolicy::always, never = ColorPolicy::never;
constexpr ColorDepth none = ColorDepth::none, c16 = ColorDepth::ansi16, c256 = ColorDepth::ansi256,
                     c24 = ColorDepth::truecolor;

// Each row gives a policy, an environment and whether the stream is a terminal. Rows that set two
// variables at odds fix the precedence: policy in code first, then NO_COLOR, then FORCE_COLOR, and
// TERM and COLORTERM for the depth. FORCE_COLOR=1 means 16 colors even where TERM offers 256,
// while FORCE_COLOR=true and CLICOLOR_FORCE=1 take the depth from TERM.
TEST(ColorPolicy, TheFirstRuleThatAppliesDecides) {
  const ColorEnvironment term256{.term = "xterm-256color"};
  const struct {
    const char* what;
    ColorPolicy policy;
    ColorEnvironment env;
    bool terminal;
    ColorDepth expected;
  } cases[] = {
      {"a 256-color terminal", automatic, term256, true, c256},
      {"a pipe", automatic, term256, false, none},
      {"code: never beats FORCE_COLOR", never, {.force_color = "3", .term = "xterm-256color"}, true, none},
      {"code: always beats NO_COLOR and a pipe", always, {.no_color = "1", .term = "xterm-256color"}, false, c256},
      {"code: always on a dumb terminal", always, {.term = "dumb"}, false, c16},
      {"NO_COLOR", automatic, {.no_color = "1", .term = "xterm-256color"}, true, none},
      {"NO_COLOR empty is not set", automatic, {.no_color = "", .term = "xterm-256color"}, true, c256},
      {"NO_COLOR beats FORCE_COLOR", automatic, {.no_color = "1", .force_color = "1"}, false, none},
      {"FORCE_COLOR on a pipe", automatic, {.force_color = "1", .term = "xterm-256color"}, false, c16},
      {"FORCE_COLOR=2", automatic, {.force_color = "2"}, false, c256},
      {"FORCE_COLOR=3", automatic, {.force_color = "3"}, false, c24},
      {"FORCE_COLOR=true follows TERM", automatic, {.force_color = "true", .term = "xterm-256color"}, false, c256},
      {"FORCE_COLOR=0", automatic, {.force_color = "0", .term = "xterm-256color"}, true, none},
      {"FORCE_COLOR=false", automatic, {.force_color = "false"}, true, none},
      {"FORCE_COLOR empty is not set", automatic, {.force_color = "", .term = "xterm-256color"}, false, none},
      {"CLICOLOR_FORCE on a pipe", automatic, {.clicolor_force = "1", .term = "xterm-256color"}, false, c256},
      {"CLICOLOR_FORCE=0", automatic, {.clicolor_force = "0", .term = "xterm-256color"}, false, none},
      {"FORCE_COLOR beats TERM=dumb", automatic, {.force_color = "1", .term = "dumb"}, false, c16},
      {"TERM=dumb", automatic, {.term = "dumb"}, true, none},
      {"COLORTERM=truecolor", automatic, {.term = "xterm-256color", .colorterm = "truecolor"}, true, c24},
      {"COLORTERM=24bit", automatic, {.term = "screen", .colorterm = "24bit"}, true, c24},
      {"COLORTERM=yes is no depth", automatic, {.term = "xterm", .colorterm = "yes"}, true, c16},
      {"a direct-color TERM", automatic, {.term = "xterm-direct"}, true, c24},
      {"tmux with 256 colors", automatic, {.term = "tmux-256color"}, true, c256},
      {"the Linux console", automatic, {.term = "linux"}, true, c16},
      {"no TERM at all", automatic, {}, true, c16},
  };
  for (const auto& c : cases) {
    // Names the row in a failure message, as all rows share one EXPECT_EQ line.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(decide_color_depth(c.policy, c.env, c.terminal), c.expected);
  }
}

// `os` must really be a std::ostringstream, because the downcast is not checked. The result is
// everything written to the stream so far, not just this plot.
std::string written(std::ostream& os, const Plot<Canvas>& plot) {
  os << plot;
  return static_cast<std::ostringstream&>(os).str();
}

const Plot<Canvas>& sample_plot() {
  // Built once, on first use, and shared by the tests. That works because the color depth is
  // chosen when a plot is written: this same plot comes out below with 16-color, 256-color and
  // truecolor codes.
  static const auto plot =
      lineplot(std::vector<double>{0, 1, 2}, std::vector<double>{1, 3, 2}, {{"name", "s"}, {"width", 10}});
  return plot;
}

TEST(ColorPolicy, AStreamPolicyBeatsTheProcessPolicyAndEndsWithTheStream) {
  ScopedEnvironment env(testing::plain_environment());
  // The process policy forbids color, so any escape code in the first stream must come from that
  // stream's own policy.
  ScopedColorPolicy process(never);
  {
    std::ostringstream os;
    set_color_policy(os, always);
    EXPECT_NE(written(os, sample_plot()).find("\x1b[94m"), std::string::npos);  // 16 colors: TERM is unset
  }
  // A policy remembered by the stream's address alone would show up here as color on a stream that
  // never asked for it.
  std::ostringstream other;  // may reuse the storage of the one above
  EXPECT_EQ(written(other, sample_plot()).find('\x1b'), std::string::npos);
  // Setting `automatic` on a stream drops its own choice, it does not ask for detection: the
  // process policy `never` still gives no color.
  set_color_policy(other, automatic);  // back to the process policy
  EXPECT_EQ(color_depth_for(other), none);
  // Without a stream argument this sets the process policy, which `other` follows while it has no
  // policy of its own.
  set_color_policy(always);
  EXPECT_EQ(color_depth_for(other), c16);
  set_color_policy(other, never);
  EXPECT_EQ(color_depth_for(other), none);
}

TEST(ColorPolicy, ForcedColorReachesAStringStream) {
  ScopedEnvironment env(testing::plain_environment());
  // Declared after the plain environment so that its FORCE_COLOR is the one in effect while the
  // plot is written.
  ScopedEnvironment force({{"FORCE_COLOR", "3"}});
  std::ostringstream os;
  // The same blue in each depth: 95;135;255 here, 94 in 16 colors, and 69 in 256 colors, where 69
  // = 16 + 36*1 + 6*2 + 5 picks the levels 95, 135 and 255.
  EXPECT_NE(written(os, sample_plot()).find("\x1b[38;2;95;135;255m"), std::string::npos);
}

TEST(ColorPolicy, ToStringHasAFixedDepthThatOnlyTheProcessPolicyOverrides) {
  // An environment that would give truecolor to a stream, so that plain text and 256-color codes
  // below prove that to_string does not consult it.
  ScopedEnvironment env({{"NO_COLOR", std::nullopt}, {"FORCE_COLOR", "3"}, {"COLORTERM", "truecolor"}});
  const Plot<Canvas>& plot = sample_plot();
  const std::string plain = to_string(plot), colored = to_string(plot, {{"color", true}});
  EXPECT_EQ(plain.find('\x1b'), std::string::npos);  // the environment does not matter
  EXPECT_NE(colored.find("\x1b[38;5;69m"), std::string::npos);
  EXPECT_EQ(to_string(plot, {{"color", false}}), plain);
  {
    ScopedColorPolicy policy(never);
    EXPECT_EQ(to_string(plot, {{"color", true}}), plain);
  }
  {
    ScopedColorPolicy policy(always);
    EXPECT_EQ(to_string(plot), colored);
    // The process policy beats the option in both directions: `never` above drops a requested
    // color, `always` here adds one that was declined.
    EXPECT_EQ(to_string(plot, {{"color", false}}), colored);
  }
  ScopedEnvironment no_color({{"NO_COLOR", "1"}});
  EXPECT_EQ(to_string(plot, {{"color", true}}), colored);  // the option beats the environment
}

}  // namespace
}  // namespace quillgraph
