#include "platform/quillgraph/Draw.hpp"

#include <optional>
#include <string_view>

#include "contract/Errors.hpp"

namespace quillgraph::detail {

std::vector<std::string> function_names(const Value& name, std::size_t n) {
  std::vector<std::string> names;
  if (name.is_nothing()) {
    for (std::size_t k = 1; k <= n; ++k) names.push_back(std::string(1, 'f').append(std::to_string(k)));
    return names;
  }
  if (const auto* one = name.get_if<std::string>(); one && n == 1) return {*one};
  // A list of names in whichever text kind the caller's vector holds.
  std::optional<std::vector<std::string>> many;
  if (const auto* v = name.get_if<std::vector<std::string>>()) many = *v;
  if (const auto* v = name.get_if<std::vector<const char*>>()) {
    many.emplace();
    for (const char* s : *v) {
      if (!s) throw std::invalid_argument("option 'name': a null pointer is not a name");
      many->emplace_back(s);
    }
  }
  if (const auto* v = name.get_if<std::vector<std::string_view>>()) many = std::vector<std::string>(v->begin(), v->end());
  if (many) {
    if (many->size() != n)
      throw std::invalid_argument("option 'name' needs one name for each of the " + std::to_string(n) +
                                  " functions, got " + std::to_string(many->size()));
    return *many;
  }
  throw_keyword_type_error("name", n == 1 ? "Text or Vector{Text}" : "Vector{Text}", name);
}

}  // namespace quillgraph::detail
