/*
 * Keeps call entries in order under a mutex, and tracks which log is installed through one
 * process-wide pointer. Readers get copies, so a result stays valid while other threads record or
 * clear. ScopedCallLog swaps its log into the pointer atomically and puts the former one back at
 * the end, which lets scopes nest.
 */
#include "contract/CallLog.hpp"

#include <atomic>
#include <utility>

namespace quillgraph {

namespace detail {
CallLog* installed_call_log = nullptr;
}

void CallLog::record(CallEntry entry) {
  std::lock_guard lock(mutex_);
  entries_.push_back(std::move(entry));
}

std::vector<CallEntry> CallLog::entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

std::vector<CallEntry> CallLog::calls(std::string_view operation) const {
  std::lock_guard lock(mutex_);
  std::vector<CallEntry> out;
  for (const CallEntry& e : entries_)
    if (e.operation == operation) out.push_back(e);
  return out;
}

std::vector<std::string> CallLog::operations() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const CallEntry& e : entries_) out.push_back(e.operation);
  return out;
}

void CallLog::clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

ScopedCallLog::ScopedCallLog(CallLog& log) noexcept
    : previous_(std::atomic_ref<CallLog*>(detail::installed_call_log).exchange(&log, std::memory_order_acq_rel)) {}

ScopedCallLog::~ScopedCallLog() {
  // Scopes must end in reverse order: if an outer one ended first, the inner one would later
  // reinstall the outer's log.
  std::atomic_ref<CallLog*>(detail::installed_call_log).store(previous_, std::memory_order_release);
}

namespace detail {
void record_entry(CallLog& log, CallEntry entry) { log.record(std::move(entry)); }

void record_read(CallLog& log, std::string_view setting) {
  log.record(CallEntry{"read " + std::string(setting), {}, std::nullopt});
}
}  // namespace detail

}  // namespace quillgraph
