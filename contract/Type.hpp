// A C++ type held as a value, so that an option can name a kind (the `canvas`
// option holds a canvas type, not a canvas).
#pragma once

#include <ostream>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "contract/KindName.hpp"

namespace quillgraph {

class Type {
 public:
  template <class T>
  static Type of() noexcept {
    return Type(typeid(T), &kind_name<T>::name);
  }

  const std::type_info& info() const noexcept { return *info_; }
  std::type_index index() const noexcept { return std::type_index(*info_); }
  std::string name() const { return name_(); }

  template <class T>
  bool is() const noexcept {
    return *info_ == typeid(T);
  }

  friend bool operator==(const Type& a, const Type& b) noexcept { return *a.info_ == *b.info_; }
  friend std::ostream& operator<<(std::ostream& os, const Type& t) { return os << t.name(); }

 private:
  Type(const std::type_info& info, std::string (*name)()) noexcept : info_(&info), name_(name) {}

  const std::type_info* info_;
  std::string (*name_)();
};

template <class T>
Type type_of() noexcept {
  return Type::of<T>();
}

}  // namespace quillgraph
