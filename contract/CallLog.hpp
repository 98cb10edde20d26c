// A record of the host and library operations a call reaches, for tests that
// check what an extension passes on. Nothing is recorded unless a test has
// installed a log with ScopedCallLog; otherwise recording costs one load.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <ranges>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "contract/Concepts.hpp"
#include "contract/KeywordSet.hpp"
#include "contract/KindName.hpp"
#include "contract/Value.hpp"

namespace quillgraph {

// One positional argument as the log shows it: its kind, for an object its
// address (so that "the caller's own vector" can be checked), for a container
// its size, and for a scalar its value.
struct ArgSummary {
  std::string kind;
  const void* address = nullptr;
  std::optional<std::size_t> size;
  std::string text;  // the value itself, for scalars and option values
};

struct CallEntry {
  std::string operation;
  std::vector<ArgSummary> args;
  std::optional<KeywordSet> options;  // empty: called without options
};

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

namespace detail {
extern std::atomic<CallLog*> installed_call_log;
}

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

inline bool call_log_active() noexcept { return detail::installed_call_log.load(std::memory_order_acquire); }

template <class T>
ArgSummary summarize(const T& arg) {
  ArgSummary s;
  s.kind = kind_name<std::remove_cvref_t<T>>::name();
  if constexpr (std::is_class_v<T> && !std::is_same_v<T, Value>)
    s.address = static_cast<const void*>(std::addressof(arg));
  if constexpr (std::ranges::sized_range<const T&> && !text<T>) {
    s.size = static_cast<std::size_t>(std::ranges::size(arg));
  } else if constexpr (std::is_same_v<T, Value>) {
    s.kind = arg.kind();
    s.text = arg.repr();
  } else if constexpr (detail::streamable<T>) {
    std::ostringstream os;
    os << arg;
    s.text = os.str();
  }
  return s;
}

namespace detail {
// The recording itself, kept out of line so that log_call stays one load and
// a branch where it is called, in loops too.
template <class... A>
[[gnu::noinline]] void record_call(CallLog& log, std::string_view operation, const A&... args) {
  log.record(CallEntry{std::string(operation), {summarize(args)...}, std::nullopt});
}
}  // namespace detail

// Records `operation` called with `args` and without options.
template <class... A>
void log_call(std::string_view operation, const A&... args) {
  if (CallLog* log = detail::installed_call_log.load(std::memory_order_acquire)) [[unlikely]]
    detail::record_call(*log, operation, args...);
}

// Records `operation` called with `args` and the options `kw`.
template <class... A>
void log_call_with(std::string_view operation, const KeywordSet& kw, const A&... args) {
  if (CallLog* log = detail::installed_call_log.load(std::memory_order_acquire))
    log->record(CallEntry{std::string(operation), {summarize(args)...}, kw});
}

// Records a read of a setting, such as "DEFAULT_WIDTH" or "KEYWORDS.canvas".
void log_read(std::string_view setting);

}  // namespace quillgraph
