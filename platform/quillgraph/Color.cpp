#include "platform/quillgraph/Color.hpp"

#include <array>
#include <stdexcept>
#include <string_view>

#include "contract/Errors.hpp"

namespace quillgraph {

namespace {

constexpr std::array<std::string_view, 8> names = {"black", "red", "green", "yellow", "blue", "magenta", "cyan", "white"};

}  // namespace

std::string Color::ansi() const {
  if (code_ < 0) return "";
  if (code_ < 8) return "\x1b[" + std::to_string(30 + code_) + "m";
  if (code_ < 16) return "\x1b[" + std::to_string(90 + code_ - 8) + "m";
  return "\x1b[38;5;" + std::to_string(code_) + "m";
}

Color Color::cycle(std::size_t n) noexcept {
  static constexpr std::array<Color, 6> order = {blue(), red(), green(), magenta(), yellow(), cyan()};
  return order[n % order.size()];
}

Color Color::from_value(const Value& v, const std::string& option) {
  const std::string* name = nullptr;
  if (const auto* s = v.get_if<Symbol>()) name = &s->name();
  if (const auto* t = v.get_if<std::string>()) name = t;
  if (name) {
    if (*name == "default" || *name == "normal") return Color();
    std::string_view base = *name;
    bool light = base.starts_with("light_");
    if (light) base.remove_prefix(6);
    for (std::size_t i = 0; i < names.size(); ++i)
      if (base == names[i]) return index(static_cast<std::uint8_t>(light ? i + 8 : i));
    throw std::invalid_argument("option '" + option + "': unknown color " + v.repr() +
                                " (known: black, red, green, yellow, blue, magenta, cyan, white, their light_ forms, "
                                "default, or a palette index 0-255)");
  }
  if (const auto* i = v.get_if<std::int64_t>()) {
    if (*i < 0 || *i > 255)
      throw std::invalid_argument("option '" + option + "': a palette index is 0 to 255, got " + v.repr());
    return index(static_cast<std::uint8_t>(*i));
  }
  throw_keyword_type_error(option, "Symbol, Text or Int64", v);
}

}  // namespace quillgraph
