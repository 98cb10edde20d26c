// Passing options on. An empty remaining set calls the target without options
// at all, so "no options" and "an empty set" never blur for the target.
//
// A host overload set is passed as a small lambda returning decltype(auto):
//   forward_call([](auto&&... a) -> decltype(auto) {
//     return quillgraph::lineplot(std::forward<decltype(a)>(a)...); }, rest, points, f);
#pragma once

#include <cstddef>
#include <tuple>
#include <utility>

#include "contract/KeywordSet.hpp"

namespace quillgraph {

template <class Target, class... A>
decltype(auto) forward_call(Target&& target, const KeywordSet& rest, A&&... args) {
  KeywordSet merged = merge(KeywordSet{}, rest);
  if (merged.is_empty()) return std::forward<Target>(target)(std::forward<A>(args)...);
  return std::forward<Target>(target)(std::forward<A>(args)..., merged);
}

// forward_call with the elements of a tuple spread into separate arguments.
template <class Target, class Tuple>
decltype(auto) forward_spread(Target&& target, const KeywordSet& rest, Tuple&& tuple) {
  return std::apply(
      [&](auto&&... elements) -> decltype(auto) {
        return forward_call(std::forward<Target>(target), rest, std::forward<decltype(elements)>(elements)...);
      },
      std::forward<Tuple>(tuple));
}

}  // namespace quillgraph
