/*
 * Decides how many colors a stream gets. A policy set for that stream replaces the process-wide
 * one; never and always then settle the depth, while automatic asks the NO_COLOR variable first
 * and the terminal second.
 */
#include "platform/quillgraph/ColorPolicy.hpp"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <map>
#include <mutex>

namespace quillgraph {

namespace {

std::atomic<ColorPolicy> process_policy{ColorPolicy::automatic};

struct StreamPolicies {
  // Guards by_stream: hold it for every read and write of the map.
  std::mutex mutex;
  std::map<const std::ostream*, ColorPolicy> by_stream;
};

StreamPolicies& stream_policies() {
  static StreamPolicies p;
  return p;
}

bool is_terminal(const std::ostream& os) {
  if (&os == &std::cout) return isatty(STDOUT_FILENO);
  if (&os == &std::cerr || &os == &std::clog) return isatty(STDERR_FILENO);
  // Other streams, such as files and string streams, count as no terminal, so automatic gives them
  // plain text.
  return false;
}

}  // namespace

void set_color_policy(ColorPolicy policy) { process_policy.store(policy); }

void set_color_policy(const std::ostream& os, ColorPolicy policy) {
  auto& p = stream_policies();
  std::lock_guard lock(p.mutex);
  p.by_stream[&os] = policy;
}

ColorDepth color_depth_for(const std::ostream& os) {
  ColorPolicy policy = process_policy.load();
  {
    // The lock covers the lookup alone and is released before the environment and the terminal are
    // asked.
    auto& p = stream_policies();
    std::lock_guard lock(p.mutex);
    if (auto it = p.by_stream.find(&os); it != p.by_stream.end()) policy = it->second;
  }
  if (policy == ColorPolicy::never) return ColorDepth::none;
  if (policy == ColorPolicy::always) return ColorDepth::ansi256;
  const char* no_color = std::getenv("NO_COLOR");
  // NO_COLOR set to an empty text counts as unset.
  if (no_color && *no_color) return ColorDepth::none;
  return is_terminal(os) ? ColorDepth::ansi256 : ColorDepth::none;
}

}  // namespace quillgraph
