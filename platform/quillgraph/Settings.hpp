// Two kinds of mutable state. A Setting is a process-wide default, safe to read
// and set from any thread, and every read is reported to the call log. A Cell
// is one value a plot owns and changes in place.
#pragma once

#include <mutex>
#include <string_view>
#include <utility>

#include "contract/CallLog.hpp"

namespace quillgraph {

template <class T>
class Setting {
 public:
  Setting(std::string_view name, T initial) : name_(name), value_(std::move(initial)) {}
  Setting(const Setting&) = delete;
  Setting& operator=(const Setting&) = delete;

  T get() const {
    log_read(name_);
    std::lock_guard lock(mutex_);
    return value_;
  }
  void set(T value) {
    std::lock_guard lock(mutex_);
    value_ = std::move(value);
  }
  // `KEYWORDS.height = 6` is `KEYWORDS.height.set(6)`.
  Setting& operator=(T value) {
    set(std::move(value));
    return *this;
  }
  std::string_view name() const noexcept { return name_; }

 private:
  std::string_view name_;
  mutable std::mutex mutex_;
  T value_;
};

template <class T>
class Cell {
 public:
  explicit Cell(T initial) : value_(std::move(initial)) {}
  const T& get() const noexcept { return value_; }
  void set(T value) { value_ = std::move(value); }
  Cell& operator=(T value) {
    value_ = std::move(value);
    return *this;
  }

 private:
  T value_;
};

}  // namespace quillgraph
