// A name used as a value (`corners`, `solid`), distinct from text.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "contract/Printable.hpp"

namespace quillgraph {

// Equality compares the raw names byte for byte, while printing escapes them, so `solid` shows as
// :solid.
class Symbol {
 public:
  explicit Symbol(std::string name) : name_(std::move(name)) {}
  // Without this overload a `const char*` would fit both the std::string and the std::string_view
  // constructor and be ambiguous. The pointer must not be null.
  explicit Symbol(const char* name) : name_(name) {}
  explicit Symbol(std::string_view name) : name_(name) {}

  const std::string& name() const noexcept { return name_; }

  friend bool operator==(const Symbol&, const Symbol&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Symbol& s) { return os << ':' << printable(s.name_); }

 private:
  std::string name_;
};

namespace literals {
inline Symbol operator""_sym(const char* text, std::size_t size) { return Symbol{std::string_view(text, size)}; }
}  // namespace literals

}  // namespace quillgraph
