#include "contract/Value.hpp"

#include <charconv>
#include <limits>
#include <sstream>

namespace quillgraph {

namespace detail {

std::int64_t checked_int64(std::intmax_t v) noexcept { return static_cast<std::int64_t>(v); }

std::int64_t checked_int64(std::uintmax_t v) {
  if (v > static_cast<std::uintmax_t>(std::numeric_limits<std::int64_t>::max()))
    throw std::overflow_error("the integer " + std::to_string(v) + " does not fit in an Int64");
  return static_cast<std::int64_t>(v);
}

const char* null_text() { throw std::invalid_argument("a null pointer is not a text value"); }

namespace {

void print_double(std::ostream& os, double d) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, d);
  std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  os << text;
  // Keep a float recognisable as a float: 2.0, not 2.
  if (ec == std::errc() && text.find_first_of(".eEin") == std::string_view::npos) os << ".0";
}

void print_text(std::ostream& os, const std::string& s) {
  os << '"';
  for (char c : s) {
    if (c == '"' || c == '\\')
      os << '\\' << c;
    else if (static_cast<unsigned char>(c) < 0x20) {
      static constexpr char hex[] = "0123456789abcdef";
      os << "\\x" << hex[(c >> 4) & 0xf] << hex[c & 0xf];
    } else
      os << c;
  }
  os << '"';
}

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
                 [&](double d) { detail::print_double(os, d); },
                 [&](const std::string& s) { detail::print_text(os, s); },
                 [&](const Symbol& s) { os << s; },
                 [&](const Type& t) { os << t; },
                 [&](const Value::ObjectPtr& o) { o->print(os); },
             },
             v.storage_);
  return os;
}

}  // namespace quillgraph
