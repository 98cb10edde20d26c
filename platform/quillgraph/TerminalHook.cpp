/*
 * Keeps one process-wide hook behind a mutex and asks it for the cell size.
 */
#include "platform/quillgraph/TerminalHook.hpp"

#include <mutex>

namespace quillgraph {

namespace {
std::mutex hook_mutex;
TerminalSpecsHook& hook() {
  static TerminalSpecsHook installed;
  return installed;
}
}  // namespace

void set_terminal_specs_hook(TerminalSpecsHook h) {
  std::lock_guard lock(hook_mutex);
  hook() = std::move(h);
}

TerminalSpecs terminal_specs_for(const colors::ImageView& image) {
  TerminalSpecsHook h;
  {
    // Copied under the lock but called after its release, so a slow hook holds up no other thread
    // and a hook may itself install another without deadlock.
    std::lock_guard lock(hook_mutex);
    h = hook();
  }
  return h ? h(image) : TerminalSpecs{};
}

}  // namespace quillgraph
