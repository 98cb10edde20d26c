// Test helpers that change process-wide state for one scope and put it back:
// environment variables, the process's color policy and the host's settings.
#pragma once

#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/quillgraph/ColorPolicy.hpp"
#include "platform/quillgraph/Settings.hpp"

namespace quillgraph::testing {

// Sets (a value) or unsets (nullopt) each variable; restores them all at the end.
class ScopedEnvironment {
 public:
  using Changes = std::vector<std::pair<std::string, std::optional<std::string>>>;

  ScopedEnvironment(std::initializer_list<Changes::value_type> changes) : ScopedEnvironment(Changes(changes)) {}
  explicit ScopedEnvironment(const Changes& changes) {
    for (const auto& [name, value] : changes) {
      const char* old = std::getenv(name.c_str());
      saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
      apply(name, value);
    }
  }
  ~ScopedEnvironment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) apply(it->first, it->second);
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  static void apply(const std::string& name, const std::optional<std::string>& value) {
    if (value)
      setenv(name.c_str(), value->c_str(), 1);
    else
      unsetenv(name.c_str());
  }
  Changes saved_;
};

// None of the variables that decide color or width: a plain environment.
inline ScopedEnvironment::Changes plain_environment() {
  return {{"NO_COLOR", std::nullopt},  {"FORCE_COLOR", std::nullopt}, {"CLICOLOR_FORCE", std::nullopt},
          {"TERM", std::nullopt},      {"COLORTERM", std::nullopt},   {"COLUMNS", std::nullopt}};
}

class ScopedColorPolicy {
 public:
  explicit ScopedColorPolicy(ColorPolicy policy) : saved_(color_policy()) { set_color_policy(policy); }
  ~ScopedColorPolicy() { set_color_policy(saved_); }
  ScopedColorPolicy(const ScopedColorPolicy&) = delete;
  ScopedColorPolicy& operator=(const ScopedColorPolicy&) = delete;

 private:
  ColorPolicy saved_;
};

// Puts a setting back to its value at the start of the scope.
template <class T>
class ScopedSetting {
 public:
  explicit ScopedSetting(Setting<T>& s) : setting_(s), saved_(s.get()) {}
  ~ScopedSetting() { setting_.set(saved_); }
  ScopedSetting(const ScopedSetting&) = delete;
  ScopedSetting& operator=(const ScopedSetting&) = delete;

 private:
  Setting<T>& setting_;
  T saved_;
};

}  // namespace quillgraph::testing
