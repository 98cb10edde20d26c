#include "platform/imageterm/SixelPolicy.hpp"

#include <unistd.h>

#include <atomic>

#include "platform/imageterm/DeviceAttributes.hpp"
#include "platform/imageterm/TerminalTools.hpp"

namespace imageterm {

namespace {
std::atomic<SixelPolicy> policy{SixelPolicy::automatic};
}  // namespace

void set_sixel_policy(SixelPolicy p) noexcept { policy.store(p, std::memory_order_relaxed); }

SixelPolicy sixel_policy() noexcept { return policy.load(std::memory_order_relaxed); }

bool terminal_supports_sixel() {
  // An empty query sends the device attributes request alone.
  static const bool supported = [] {
    const auto answer = sixel::TerminalTools::query_terminal("", STDOUT_FILENO);
    if (!answer) return false;
    const auto attributes = parse_device_attributes(*answer);
    return attributes && attributes->sixel();
  }();
  return supported;
}

}  // namespace imageterm
