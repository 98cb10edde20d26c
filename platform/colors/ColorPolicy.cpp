/*
 * Picks the color depth of a rendering from a policy set in code, the environment and the kind of
 * stream. For a stream, its own policy is read first, then the process-wide one, and the result
 * goes with a fresh snapshot of the environment into a decision that reads no global state itself.
 * Text renderings take a separate path that looks only at the process policy and the caller's
 * option.
 */
#include "platform/colors/ColorPolicy.hpp"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <string_view>

namespace colors {

using detail::ColorEnvironment;

namespace {

std::atomic<ColorPolicy> process_policy{ColorPolicy::automatic};

// The stream's own policy lives in one of its iword slots: 0 is none set.
int policy_slot() {
  // The static claims one slot for the whole program; a new index on each call would lose the
  // policies already stored.
  static const int slot = std::ios_base::xalloc();
  return slot;
}

std::optional<ColorPolicy> stream_policy(const std::ostream& os) {
  // iword is not const, but reading it changes nothing a caller can see; a
  // stream written to is never a const object.
  const long v = const_cast<std::ostream&>(os).iword(policy_slot());
  // Stored values are the enumerator plus one, so always is 2 and never is 3; the range check
  // keeps the cast within the enum.
  if (v <= 0 || v > 3) return std::nullopt;
  return static_cast<ColorPolicy>(v - 1);
}

// Whether `os` writes to standard output or error, and that is a terminal.
bool is_terminal(const std::ostream& os) {
  const std::streambuf* buffer = os.rdbuf();
  if (!buffer) return false;
  // Comparing buffers also catches another ostream built on cout's buffer.
  if (&os == &std::cout || buffer == std::cout.rdbuf()) return isatty(STDOUT_FILENO);
  if (&os == &std::cerr || &os == &std::clog || buffer == std::cerr.rdbuf() || buffer == std::clog.rdbuf())
    return isatty(STDERR_FILENO);
  return false;
}

std::optional<std::string> variable(const char* name) {
  // The value is copied at once, since a later change to the environment may invalidate getenv's
  // pointer.
  const char* v = std::getenv(name);
  return v ? std::optional<std::string>(v) : std::nullopt;
}

bool set_and_not_empty(const std::optional<std::string>& v) { return v && !v->empty(); }

bool contains(const std::optional<std::string>& v, std::string_view part) {
  return v && v->find(part) != std::string::npos;
}

// Rule 7: the depth the terminal allows.
TerminalDepth terminal_depth(const ColorEnvironment& env) {
  // COLORTERM is tested before TERM, so truecolor wins even when TERM is xterm-256color.
  if (env.colorterm && (*env.colorterm == "truecolor" || *env.colorterm == "24bit")) return TerminalDepth::truecolor;
  if (contains(env.term, "-direct") || contains(env.term, "truecolor") || contains(env.term, "24bit"))
    return TerminalDepth::truecolor;
  if (contains(env.term, "256col")) return TerminalDepth::ansi256;
  return TerminalDepth::ansi16;
}

}  // namespace

void set_color_policy(ColorPolicy policy) { process_policy.store(policy); }

void set_color_policy(std::ostream& os, ColorPolicy policy) {
  // Automatic writes 0, the value an untouched slot has, so the stream follows the process policy
  // again.
  os.iword(policy_slot()) = policy == ColorPolicy::automatic ? 0 : static_cast<long>(policy) + 1;
}

ColorPolicy color_policy() { return process_policy.load(); }

TerminalDepth color_depth_for(const std::ostream& os) {
  const ColorPolicy policy = stream_policy(os).value_or(process_policy.load());
  if (policy == ColorPolicy::never) return TerminalDepth::none;  // no need to look further
  return detail::decide_color_depth(policy, detail::current_color_environment(), is_terminal(os));
}

namespace detail {

ColorEnvironment current_color_environment() {
  return {variable("NO_COLOR"), variable("FORCE_COLOR"), variable("CLICOLOR_FORCE"), variable("TERM"),
          variable("COLORTERM")};
}

TerminalDepth decide_color_depth(ColorPolicy policy, const ColorEnvironment& env, bool terminal) {
  if (policy == ColorPolicy::never) return TerminalDepth::none;
  // Returns before the environment's vetoes, so always gives color even with NO_COLOR set or
  // TERM=dumb.
  if (policy == ColorPolicy::always) return terminal_depth(env);
  if (set_and_not_empty(env.no_color)) return TerminalDepth::none;
  // Every branch in here returns, so a non-empty FORCE_COLOR hides CLICOLOR_FORCE, TERM=dumb and
  // the terminal test.
  if (set_and_not_empty(env.force_color)) {
    const std::string& f = *env.force_color;
    if (f == "0" || f == "false") return TerminalDepth::none;
    if (f == "1") return TerminalDepth::ansi16;
    if (f == "2") return TerminalDepth::ansi256;
    if (f == "3") return TerminalDepth::truecolor;
    return terminal_depth(env);
  }
  if (set_and_not_empty(env.clicolor_force) && *env.clicolor_force != "0") return terminal_depth(env);
  if (env.term && *env.term == "dumb") return TerminalDepth::none;
  if (!terminal) return TerminalDepth::none;
  return terminal_depth(env);
}

TerminalDepth text_depth(std::optional<bool> color_option) {
  switch (process_policy.load()) {
    case ColorPolicy::never:
      return TerminalDepth::none;
    case ColorPolicy::always:
      return text_color_depth;
    case ColorPolicy::automatic:
      break;
  }
  // Reached only under automatic; an option not given counts as false.
  return color_option.value_or(false) ? text_color_depth : TerminalDepth::none;
}

}  // namespace detail
}  // namespace colors
