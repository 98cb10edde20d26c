/*
 * Ties the lifetime of a SettingLock to one process-wide mutex.
 */
#include "platform/quillgraph/Settings.hpp"

#include <mutex>

namespace quillgraph::detail {

namespace {
std::mutex& settings_mutex() {
  // Made on first use, so a setting touched during static initialization finds it ready.
  static std::mutex mutex;
  return mutex;
}
}  // namespace

SettingLock::SettingLock() { settings_mutex().lock(); }
SettingLock::~SettingLock() { settings_mutex().unlock(); }

}  // namespace quillgraph::detail
