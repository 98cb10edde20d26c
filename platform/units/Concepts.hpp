// The kinds of numbers the units library deals in, as concepts that refine one
// another, so that overloads on them order by subsumption:
//
//   quantity                  Quantity<T> of any T, and std::chrono::duration
//   real_quantity             a quantity whose number is real
//   real_or_real_quantity     a plain real (quillgraph::real), a real quantity,
//                             or a RealOrRealQuantity
//   number                    any of these
//
// and the same for one-dimensional vectors of them, by declared element kind
// (a matrix of them is none).
#pragma once

#include <chrono>
#include <concepts>
#include <type_traits>

#include "contract/Concepts.hpp"

namespace units {

template <quillgraph::real T>
class Quantity;
class RealOrRealQuantity;

namespace detail {

template <class T>
struct quantity_traits {
  static constexpr bool is_quantity = false;
};
template <quillgraph::real T>
struct quantity_traits<Quantity<T>> {
  static constexpr bool is_quantity = true;
  using number_type = T;
};
template <class R, class P>
struct quantity_traits<std::chrono::duration<R, P>> {
  static constexpr bool is_quantity = true;
  using number_type = R;
};

}  // namespace detail

template <class T>
concept quantity = detail::quantity_traits<std::remove_cvref_t<T>>::is_quantity;

// The number kind of a quantity: double for Quantity<double>, the rep of a duration.
template <quantity Q>
using number_t = typename detail::quantity_traits<std::remove_cvref_t<Q>>::number_type;

template <class T>
concept real_quantity = quantity<T> && quillgraph::real<number_t<T>>;

template <class T>
concept real_or_real_quantity =
    quillgraph::real<T> || real_quantity<T> || std::same_as<std::remove_cvref_t<T>, RealOrRealQuantity>;

template <class T>
concept number = real_or_real_quantity<T> || quantity<T>;

template <class V>
concept quantity_vector = quillgraph::flat_vector<V> && quantity<quillgraph::element_t<V>>;

template <class V>
concept real_or_real_quantity_vector = quillgraph::flat_vector<V> && real_or_real_quantity<quillgraph::element_t<V>>;

}  // namespace units
