// Whether an image goes to the terminal as sixel graphics or as colored text
// cells.
//
//   imageterm::set_sixel_policy(imageterm::SixelPolicy::never);  // text cells only
//   if (imageterm::choose_sixel(img)) ... encode as sixel ...
//
// With the policy `never` the answer is false and with `always` true, for
// any argument. With `automatic` (the default) it is true only for an image
// that sixel shows better than text cells, and then only when the terminal
// on standard output says it shows sixel (asked once per process; see
// terminal_supports_sixel).
//
// The image rule: the argument has `shape()`, a sized range of integer
// extents in row-major order whose last two are its rows and columns of
// pixels ({rows, cols}, or {frames, rows, cols}), and it is at least
// `sixel_min_pixels` pixels both high and wide. Text cells show one pixel
// per cell column, so a smaller picture is larger and clearer as text than
// as a few cells of sixel (a common cell is 10 x 20 pixels). An argument
// without `shape()`, or with fewer than two extents, is no such image.
#pragma once

#include <concepts>
#include <cstddef>
#include <iterator>
#include <ranges>
#include <utility>

#include "contract/LogCall.hpp"
#include "platform/imageterm/SixelPolicy.hpp"

namespace imageterm {

inline constexpr long long sixel_min_pixels = 40;

template <class Img>
concept shaped_image = requires(const Img& img) {
  { img.shape() } -> std::ranges::forward_range;
  requires std::ranges::sized_range<decltype(img.shape())>;
  requires std::integral<std::ranges::range_value_t<decltype(img.shape())>>;
};

// Whether an image of this shape is shown better as sixel than as text cells.
template <std::ranges::forward_range Shape>
  requires std::ranges::sized_range<Shape> && std::integral<std::ranges::range_value_t<Shape>>
constexpr bool shows_better_as_sixel(const Shape& shape) {
  const auto n = std::ranges::size(shape);
  if (n < 2) return false;
  auto it = std::ranges::next(std::ranges::begin(shape), static_cast<std::ranges::range_difference_t<Shape>>(n - 2));
  const auto rows = *it;
  const auto cols = *++it;
  // Compared one by one: their product could overflow.
  return std::cmp_greater_equal(rows, sixel_min_pixels) && std::cmp_greater_equal(cols, sixel_min_pixels);
}

template <class Img>
bool choose_sixel(const Img& img) {
  quillgraph::log_call("choose_sixel", img);
  switch (sixel_policy()) {
    case SixelPolicy::never:
      return false;
    case SixelPolicy::always:
      return true;
    case SixelPolicy::automatic:
      break;
  }
  if constexpr (shaped_image<Img>)
    return shows_better_as_sixel(img.shape()) && terminal_supports_sixel();
  else
    return false;
}

}  // namespace imageterm
