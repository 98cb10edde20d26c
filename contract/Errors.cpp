/*
 * Builds the messages of the contract's exceptions and turns type names into readable ones. Each
 * constructor hands a finished message to std::invalid_argument; TypeError and OverloadError also
 * keep the parts for their accessors. Keyword mismatches go through one function, which takes the
 * given kind and its printed form from the Value itself.
 */
#include "contract/Errors.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <utility>

#include "contract/KindName.hpp"
#include "contract/Printable.hpp"
#include "contract/Value.hpp"

namespace quillgraph {

namespace {

std::string type_error_message(const std::string& context, const std::string& name, const std::string& required,
                               const std::string& given_kind, const std::string& given_value) {
  return "in " + context + " '" + printable(name) + "': expected a value of kind " + required + ", got " + given_value + " (" +
         given_kind + ")";
}

// Kinds {A, B} end the message with "(A, B)"; an empty list gives "()".
std::string overload_message(const std::string& operation, const std::vector<std::string>& kinds) {
  std::string text = "no overload of '" + printable(operation) + "' accepts arguments of kinds (";
  for (std::size_t i = 0; i < kinds.size(); ++i) text += (i ? ", " : "") + kinds[i];
  return text + ")";
}

}  // namespace

// The base is initialised before the members, so the message is built while the parameters are
// still whole; the moves into the members come after it.
TypeError::TypeError(std::string context, std::string name, std::string required_kind, std::string given_kind,
                     std::string given_value)
    : std::invalid_argument(type_error_message(context, name, required_kind, given_kind, given_value)),
      context_(std::move(context)),
      name_(std::move(name)),
      required_kind_(std::move(required_kind)),
      given_kind_(std::move(given_kind)),
      given_value_(std::move(given_value)) {}

OverloadError::OverloadError(std::string operation, std::vector<std::string> kinds)
    : std::invalid_argument(overload_message(operation, kinds)),
      operation_(std::move(operation)),
      kinds_(std::move(kinds)) {}

KindError::KindError(const std::string& wanted, const std::string& held, const std::string& value)
    : std::invalid_argument("expected a value of kind " + wanted + ", got " + value + " (" + held + ")") {}

void throw_keyword_type_error(std::string_view name, std::string required_kind, const Value& given) {
  throw TypeError("keyword argument", std::string(name), std::move(required_kind), given.kind(), given.repr());
}

namespace detail {

std::string demangle(const std::type_info& info) {
  int status = 0;
  // The demangler returns a buffer from malloc, so it must be released with free, not delete. When
  // demangling fails, the raw name from type_info is returned instead.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(info.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(info.name());
}

}  // namespace detail

}  // namespace quillgraph
