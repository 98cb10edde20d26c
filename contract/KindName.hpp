// Readable kind names for messages and the call log. Libraries specialise
// `kind_name<T>` for their own kinds; the demangled C++ name is the fallback.
#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>

namespace quillgraph {

struct Nothing;
class Symbol;
class Type;
class Value;
class KeywordSet;

namespace detail {
std::string demangle(const std::type_info& info);
}

template <class T>
struct kind_name {
  static std::string name() { return detail::demangle(typeid(T)); }
};

#define QUILLGRAPH_KIND_NAME(T, text)                  \
  template <>                                          \
  struct kind_name<T> {                                \
    static std::string name() { return text; }         \
  }

QUILLGRAPH_KIND_NAME(bool, "Bool");
QUILLGRAPH_KIND_NAME(std::int64_t, "Int64");
QUILLGRAPH_KIND_NAME(double, "Float64");
QUILLGRAPH_KIND_NAME(std::string, "Text");
QUILLGRAPH_KIND_NAME(Nothing, "Nothing");
QUILLGRAPH_KIND_NAME(Symbol, "Symbol");
QUILLGRAPH_KIND_NAME(Type, "Type");
QUILLGRAPH_KIND_NAME(Value, "Value");
QUILLGRAPH_KIND_NAME(KeywordSet, "KeywordSet");

template <class T>
std::string kind_name_of() {
  return kind_name<T>::name();
}

}  // namespace quillgraph
