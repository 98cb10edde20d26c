/*
 * Keeps two independent process-wide facts: the policy set by code, and the terminal's own answer,
 * which is cached once it has been asked.
 */
#include "platform/imageterm/SixelPolicy.hpp"

#include <unistd.h>

#include <atomic>
#include <mutex>
#include <optional>

#include "platform/imageterm/DeviceAttributes.hpp"
#include "platform/imageterm/QueryOutcome.hpp"

namespace imageterm {

namespace {
std::atomic<SixelPolicy> policy{SixelPolicy::automatic};
}  // namespace

// Relaxed order is enough, as the value stands alone and publishes no other data.
void set_sixel_policy(SixelPolicy p) noexcept { policy.store(p, std::memory_order_relaxed); }

SixelPolicy sixel_policy() noexcept { return policy.load(std::memory_order_relaxed); }

bool terminal_supports_sixel() {
  static std::mutex asking;
  static std::optional<bool> known;  // once the terminal was asked
  std::lock_guard lock(asking);
  // The lock is held through the query, so threads calling meanwhile wait and then find the answer
  // here instead of asking again.
  if (known) return *known;
  // An empty query sends the device attributes request alone.
  const detail::QueryOutcome outcome = detail::outcome_of_query("", STDOUT_FILENO);
  const auto attributes = outcome.answer ? parse_device_attributes(*outcome.answer) : std::nullopt;
  const bool supported = attributes && attributes->sixel();
  if (outcome.asked) known = supported;
  return supported;
}

}  // namespace imageterm
