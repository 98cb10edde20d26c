// Recording a call in the call log (CallLog.hpp) when a test has installed
// one. A program that never installs one pays one load and a branch per call;
// building an entry lives in cold, out-of-line code. This header is what the
// host's templates need; CallLog.hpp holds the log itself.
#pragma once

#include <cstddef>
#include <optional>
#include <span>  // with libstdc++, the range concepts without the views of <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "contract/Concepts.hpp"
#include "contract/KeywordSet.hpp"
#include "contract/KindName.hpp"
#include "contract/Value.hpp"
#include "contract/ValuePrinter.hpp"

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

class CallLog;

namespace detail {
// Set and read only atomically (ScopedCallLog); a plain pointer so that this
// header needs no <atomic>.
extern CallLog* installed_call_log;

// The installed log, if any (an acquire load: a plain load on common machines).
inline CallLog* installed() noexcept { return __atomic_load_n(&installed_call_log, __ATOMIC_ACQUIRE); }

void record_entry(CallLog& log, CallEntry entry);
void record_read(CallLog& log, std::string_view setting);
}  // namespace detail

inline bool call_log_active() noexcept { return detail::installed() != nullptr; }

// One argument as the log shows it: a sequence by kind, address and size,
// anything else by kind and its printing rule (a function as <Function>, a
// plot as its kind and size).
template <class T>
ArgSummary summarize(const T& arg) {
  ArgSummary s;
  s.kind = kind_name<std::remove_cvref_t<T>>::name();
  if constexpr (std::is_class_v<T> && !std::is_same_v<T, Value>)
    s.address = static_cast<const void*>(__builtin_addressof(arg));  // std::addressof, without <memory>
  if constexpr (std::ranges::sized_range<const T&> && !text<T>) {
    s.size = static_cast<std::size_t>(std::ranges::size(arg));
  } else if constexpr (std::is_same_v<T, Value>) {
    s.kind = arg.kind();
    s.text = arg.repr();
  } else {
    s.text = value_text(arg);
  }
  return s;
}

namespace detail {
template <class... A>
[[gnu::cold, gnu::noinline]] void record_call(CallLog& log, std::string_view operation,
                                              const std::optional<KeywordSet>& kw, const A&... args) {
  record_entry(log, CallEntry{std::string(operation), {summarize(args)...}, kw});
}
}  // namespace detail

// Records `operation` called with `args` and without options.
template <class... A>
void log_call(std::string_view operation, const A&... args) {
  if (CallLog* log = detail::installed()) [[unlikely]]
    detail::record_call(*log, operation, std::nullopt, args...);
}

// Records `operation` called with `args` and the options `kw`.
template <class... A>
void log_call_with(std::string_view operation, const KeywordSet& kw, const A&... args) {
  if (CallLog* log = detail::installed()) [[unlikely]]
    detail::record_call(*log, operation, kw, args...);
}

// Records a read of a setting, such as "DEFAULT_WIDTH" or "KEYWORDS.canvas".
inline void log_read(std::string_view setting) {
  if (CallLog* log = detail::installed()) [[unlikely]]
    detail::record_read(*log, setting);
}

}  // namespace quillgraph
