#include "contract/Value.hpp"

#include <limits>
#include <sstream>

#include "contract/NumberText.hpp"
#include "contract/Printable.hpp"

namespace quillgraph {

namespace detail {

std::int64_t checked_int64(std::intmax_t v) noexcept { return static_cast<std::int64_t>(v); }

std::int64_t checked_int64(std::uintmax_t v) {
  if (v > static_cast<std::uintmax_t>(std::numeric_limits<std::int64_t>::max()))
    throw std::overflow_error("the integer " + number_text(v) + " does not fit in an Int64");
  return static_cast<std::int64_t>(v);
}

const char* null_text() { throw std::invalid_argument("a null pointer is not a text value"); }

namespace {

template <class... F>
struct overloaded : F... {
  using F::operator()...;
};
template <class... F>
overloaded(F...) -> overloaded<F...>;

}  // namespace
}  // namespace detail

std::string Value::kind() const {
  return std::visit(detail::overloaded{
                        [](Nothing) -> std::string { return kind_name<Nothing>::name(); },
                        [](bool) -> std::string { return kind_name<bool>::name(); },
                        [](std::int64_t) -> std::string { return kind_name<std::int64_t>::name(); },
                        [](double) -> std::string { return kind_name<double>::name(); },
                        [](const std::string&) -> std::string { return kind_name<std::string>::name(); },
                        [](const Symbol&) -> std::string { return kind_name<Symbol>::name(); },
                        [](const Type&) -> std::string { return kind_name<Type>::name(); },
                        [](const ObjectPtr& o) -> std::string { return o->kind(); },
                    },
                    storage_);
}

std::string Value::repr() const {
  std::ostringstream os;
  os << *this;
  return os.str();
}

std::optional<std::vector<Value>> Value::elements() const {
  const auto* object = std::get_if<ObjectPtr>(&storage_);
  std::vector<Value> out;
  if (!object || !(*object)->spread(out)) return std::nullopt;
  return out;
}

std::optional<std::vector<double>> Value::numbers(std::size_t max) const {
  if (const auto* o = std::get_if<ObjectPtr>(&storage_)) return (*o)->numbers(max);
  if (max == 0) return std::nullopt;
  if (const auto* i = std::get_if<std::int64_t>(&storage_)) return std::vector<double>{static_cast<double>(*i)};
  if (const auto* d = std::get_if<double>(&storage_)) return std::vector<double>{*d};
  return std::nullopt;
}

bool operator==(const Value& a, const Value& b) {
  if (a.storage_.index() != b.storage_.index()) return false;
  if (const auto* oa = std::get_if<Value::ObjectPtr>(&a.storage_))
    return (*oa)->equals(*std::get<Value::ObjectPtr>(b.storage_));
  return a.storage_ == b.storage_;
}

std::ostream& operator<<(std::ostream& os, const Value& v) {
  std::visit(detail::overloaded{
                 [&](Nothing n) { os << n; },
                 [&](bool b) { os << (b ? "true" : "false"); },
                 [&](std::int64_t i) { os << i; },
                 [&](double d) { os << number_text(d); },
                 [&](const std::string& s) { os << quoted(s); },
                 [&](const Symbol& s) { os << s; },
                 [&](const Type& t) { os << t; },
                 [&](const Value::ObjectPtr& o) { o->print(os); },
             },
             v.storage_);
  return os;
}

}  // namespace quillgraph
