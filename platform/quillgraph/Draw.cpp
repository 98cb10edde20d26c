#include "platform/quillgraph/Draw.hpp"

#include "contract/Errors.hpp"

namespace quillgraph::detail {

std::vector<std::string> function_names(const Value& name, std::size_t n) {
  std::vector<std::string> names;
  if (name.is_nothing()) {
    for (std::size_t k = 1; k <= n; ++k) names.push_back(std::string(1, 'f').append(std::to_string(k)));
    return names;
  }
  if (const auto* one = name.get_if<std::string>(); one && n == 1) return {*one};
  if (const auto* many = name.get_if<std::vector<std::string>>()) {
    if (many->size() != n)
      throw std::invalid_argument("option 'name' needs one name for each of the " + std::to_string(n) +
                                  " functions, got " + std::to_string(many->size()));
    return *many;
  }
  throw TypeError("keyword argument", "name", "std::vector<std::string>", name.kind(), name.repr());
}

}  // namespace quillgraph::detail
