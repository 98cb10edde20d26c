// Readable names of the color kinds in messages and the call log:
// "RGB8", "Grayf", "Array{RGBA8, 2}", "ImageView".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "contract/KindName.hpp"
#include "platform/colors/Array.hpp"
#include "platform/colors/Colorant.hpp"
#include "platform/colors/ImageView.hpp"

namespace colors::detail {
// The ending that tells channel types apart. A floating type other than float and double, such as
// long double, takes the last branch; since the choice is made by if constexpr, kind_name<T> is
// instantiated only there.
template <class T>
std::string channel_suffix() {
  if constexpr (std::same_as<T, std::uint8_t>)
    return "8";
  else if constexpr (std::same_as<T, float>)
    return "f";
  else if constexpr (std::same_as<T, double>)
    return "d";
  else
    return "{" + quillgraph::kind_name<T>::name() + "}";
}
}  // namespace colors::detail

namespace quillgraph {

template <>
struct kind_name<colors::Colorant> {
  static std::string name() { return "Colorant"; }
};
template <class T>
struct kind_name<colors::RGB<T>> {
  static std::string name() { return "RGB" + colors::detail::channel_suffix<T>(); }
};
template <class T>
struct kind_name<colors::RGBA<T>> {
  static std::string name() { return "RGBA" + colors::detail::channel_suffix<T>(); }
};
template <class T>
struct kind_name<colors::Gray<T>> {
  static std::string name() { return "Gray" + colors::detail::channel_suffix<T>(); }
};
template <>
struct kind_name<colors::ImageView> {
  static std::string name() { return "ImageView"; }
};
// The element's name comes from its own kind_name, so names nest: Array<Gray<double>, 3> asks
// Gray, which joins "Gray" and "d", and the result is "Array{Grayd, 3}".
template <class T, std::size_t N>
struct kind_name<colors::Array<T, N>> {
  static std::string name() { return "Array{" + kind_name<T>::name() + ", " + std::to_string(N) + "}"; }
};

}  // namespace quillgraph
