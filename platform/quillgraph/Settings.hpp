// Two kinds of mutable state. A Setting is a process-wide default, safe to read
// and set from any thread, and every read is reported to the call log. A Cell
// is one value a plot owns and changes in place. Either may carry a check that
// refuses, when it is set, a value no plot can use; the error names the
// setting and the value.
#pragma once

#include <concepts>
#include <string_view>
#include <utility>

#include "contract/LogCall.hpp"

namespace quillgraph {

// Throws when `value` is no value for the setting or cell called `name`.
template <class T>
using SettingCheck = void (*)(std::string_view name, const T& value);

namespace detail {

// Held while a setting is read or written: one lock for all settings (each is
// read once per plot at most), in Settings.cpp.
class SettingLock {
 public:
  SettingLock();
  ~SettingLock();
  SettingLock(const SettingLock&) = delete;
  SettingLock& operator=(const SettingLock&) = delete;
};

// What settings and cells share: `x = v` is `x.set(v)`, and a count set from
// a floating value would be cut silently (or, beyond the integers, be
// undefined), so it is refused: say which whole number is meant.
template <class Derived, class T>
class SetByAssignment {
 public:
  Derived& operator=(T value) {
    auto& self = static_cast<Derived&>(*this);
    self.set(std::move(value));
    return self;
  }
  template <std::floating_point F>
    requires std::integral<T>
  void set(F) = delete;
  template <std::floating_point F>
    requires std::integral<T>
  Derived& operator=(F) = delete;
};

}  // namespace detail

template <class T>
class Setting : public detail::SetByAssignment<Setting<T>, T> {
 public:
  Setting(std::string_view name, T initial, SettingCheck<T> check = nullptr)
      : name_(name), check_(check), value_(std::move(initial)) {}
  Setting(const Setting&) = delete;
  Setting& operator=(const Setting&) = delete;
  // `KEYWORDS.height = 6` is `KEYWORDS.height.set(6)`.
  using detail::SetByAssignment<Setting<T>, T>::operator=;
  using detail::SetByAssignment<Setting<T>, T>::set;

  T get() const {
    log_read(name_);
    detail::SettingLock lock;
    return value_;
  }
  void set(T value) {
    if (check_) check_(name_, value);
    detail::SettingLock lock;
    value_ = std::move(value);
  }
  std::string_view name() const noexcept { return name_; }

 private:
  std::string_view name_;
  SettingCheck<T> check_;
  T value_;
};

template <class T>
class Cell : public detail::SetByAssignment<Cell<T>, T> {
 public:
  explicit Cell(T initial) : value_(std::move(initial)) {}
  // A cell whose values `check` approves; `initial` is checked too.
  Cell(std::string_view name, T initial, SettingCheck<T> check) : name_(name), check_(check) {
    set(std::move(initial));
  }
  using detail::SetByAssignment<Cell<T>, T>::operator=;
  using detail::SetByAssignment<Cell<T>, T>::set;

  const T& get() const noexcept { return value_; }
  void set(T value) {
    if (check_) check_(name_, value);
    value_ = std::move(value);
  }

 private:
  std::string_view name_;
  SettingCheck<T> check_ = nullptr;
  T value_{};
};

}  // namespace quillgraph
