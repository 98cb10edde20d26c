// The labels of bars and boxes: any sequence of texts, read as strings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "contract/Concepts.hpp"

namespace quillgraph {

template <class V>
concept text_vector = vector1d<V> && text<element_t<V>>;

namespace detail {

template <text_vector L>
std::vector<std::string> labels_of(const L& labels) {
  std::vector<std::string> out;
  out.reserve(std::ranges::size(labels));
  for (const auto& l : labels) out.emplace_back(std::string_view(l));
  return out;
}

}  // namespace detail
}  // namespace quillgraph
