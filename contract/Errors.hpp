// The errors the contract raises. Each names what was wrong and the value seen.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quillgraph {

class Value;

// A caller-given option of the wrong kind. The message quotes the option's
// name escaped, as every caller text in a message is.
class TypeError : public std::invalid_argument {
 public:
  TypeError(std::string context, std::string name, std::string required_kind, std::string given_kind,
            std::string given_value);

  const std::string& context() const noexcept { return context_; }
  const std::string& name() const noexcept { return name_; }
  const std::string& required_kind() const noexcept { return required_kind_; }
  const std::string& given_kind() const noexcept { return given_kind_; }
  const std::string& given_value() const noexcept { return given_value_; }

 private:
  std::string context_, name_, required_kind_, given_kind_, given_value_;
};

// The one way an option of the wrong kind is reported: the context
// "keyword argument", the option's name, the kind it needs and the value given.
[[noreturn]] void throw_keyword_type_error(std::string_view name, std::string required_kind, const Value& given);

// A call whose argument kinds, known only at run time, fit no overload.
class OverloadError : public std::invalid_argument {
 public:
  OverloadError(std::string operation, std::vector<std::string> kinds);

  const std::string& operation() const noexcept { return operation_; }
  const std::vector<std::string>& kinds() const noexcept { return kinds_; }

 private:
  std::string operation_;
  std::vector<std::string> kinds_;
};

// A value asked for as a kind it does not hold.
class KindError : public std::invalid_argument {
 public:
  KindError(const std::string& wanted, const std::string& held, const std::string& value);
};

// A keyword set built or read wrongly: a duplicate name, a missing name.
class KeywordError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

}  // namespace quillgraph
