// A record of the host and library operations a call reaches, for tests that
// check what an extension passes on. Nothing is recorded unless a test has
// installed a log with ScopedCallLog; operations record themselves through
// LogCall.hpp.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "contract/LogCall.hpp"

namespace quillgraph {

class CallLog {
 public:
  void record(CallEntry entry);
  std::vector<CallEntry> entries() const;
  // The entries of one operation, in order.
  std::vector<CallEntry> calls(std::string_view operation) const;
  std::vector<std::string> operations() const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<CallEntry> entries_;
};

// Installs `log` for the lifetime of this object; the previous log comes back after it.
class ScopedCallLog {
 public:
  explicit ScopedCallLog(CallLog& log) noexcept;
  ~ScopedCallLog();
  ScopedCallLog(const ScopedCallLog&) = delete;
  ScopedCallLog& operator=(const ScopedCallLog&) = delete;

 private:
  CallLog* previous_;
};

}  // namespace quillgraph
