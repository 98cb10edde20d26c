// Color kinds: every color derives from Colorant, so an overload can ask for
// "any color" with the concept colorant. Channels are 8-bit (0-255) or
// floating point (0-1); converting between them rounds and clamps.
//
//   colors::RGB8 orange(255, 165, 0);
//   colors::RGBf same(orange);            // 1, 0.647, 0
//   colors::RGB8 back = colors::to_rgb8(colors::Gray8(128));
#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>

namespace colors {

// The base of every color kind. It holds nothing.
struct Colorant {
  friend constexpr bool operator==(const Colorant&, const Colorant&) noexcept = default;
};

template <class C>
concept colorant = std::derived_from<std::remove_cvref_t<C>, Colorant>;

// A channel type: 8-bit unsigned or floating point.
template <class T>
concept channel = std::same_as<T, std::uint8_t> || std::floating_point<T>;

// One channel value converted to another channel type. Floating values are
// clamped to 0-1 (NaN counts as 0) before they become 8-bit.
template <channel To, channel From>
constexpr To channel_cast(From v) noexcept {
  if constexpr (std::same_as<To, From>) {
    return v;
  } else if constexpr (std::same_as<From, std::uint8_t>) {
    return static_cast<To>(v) / To(255);
  } else if constexpr (std::same_as<To, std::uint8_t>) {
    if (!(v > From(0))) return 0;
    if (v >= From(1)) return 255;
    return static_cast<std::uint8_t>(v * From(255) + From(0.5));
  } else {
    return static_cast<To>(v);
  }
}

template <channel T>
struct RGB : Colorant {
  using channel_type = T;
  T r{}, g{}, b{};

  constexpr RGB() noexcept = default;
  constexpr RGB(T red, T green, T blue) noexcept : r(red), g(green), b(blue) {}
  template <channel U>
  requires(!std::same_as<U, T>) constexpr explicit RGB(const RGB<U>& c) noexcept
      : r(channel_cast<T>(c.r)), g(channel_cast<T>(c.g)), b(channel_cast<T>(c.b)) {}

  friend constexpr bool operator==(const RGB&, const RGB&) noexcept = default;
};

// RGB with opacity: alpha 0 is transparent, full (255 or 1) opaque.
template <channel T>
struct RGBA : Colorant {
  using channel_type = T;
  T r{}, g{}, b{}, alpha{};

  constexpr RGBA() noexcept = default;
  constexpr RGBA(T red, T green, T blue, T a) noexcept : r(red), g(green), b(blue), alpha(a) {}
  template <channel U>
  requires(!std::same_as<U, T>) constexpr explicit RGBA(const RGBA<U>& c) noexcept
      : r(channel_cast<T>(c.r)), g(channel_cast<T>(c.g)), b(channel_cast<T>(c.b)), alpha(channel_cast<T>(c.alpha)) {}

  friend constexpr bool operator==(const RGBA&, const RGBA&) noexcept = default;
};

template <channel T>
struct Gray : Colorant {
  using channel_type = T;
  T value{};

  constexpr Gray() noexcept = default;
  constexpr explicit Gray(T v) noexcept : value(v) {}
  template <channel U>
  requires(!std::same_as<U, T>) constexpr explicit Gray(const Gray<U>& c) noexcept : value(channel_cast<T>(c.value)) {}

  friend constexpr bool operator==(const Gray&, const Gray&) noexcept = default;
};

using RGB8 = RGB<std::uint8_t>;
using RGBf = RGB<float>;
using RGBA8 = RGBA<std::uint8_t>;
using RGBAf = RGBA<float>;
using Gray8 = Gray<std::uint8_t>;
using Grayf = Gray<float>;

// Packed, so that an array of RGB8 is the plain RGB888 pixel layout.
static_assert(sizeof(RGB8) == 3 && sizeof(RGBA8) == 4 && sizeof(Gray8) == 1);

// Any color as 8-bit RGB, as a display shows it: gray spreads to all three
// channels, and a translucent color is composited over black.
template <channel T>
constexpr RGB8 to_rgb8(const RGB<T>& c) noexcept {
  return RGB8(c);
}
constexpr RGB8 to_rgb8(const RGB8& c) noexcept { return c; }
template <channel T>
constexpr RGB8 to_rgb8(const Gray<T>& c) noexcept {
  const std::uint8_t v = channel_cast<std::uint8_t>(c.value);
  return {v, v, v};
}
template <channel T>
constexpr RGB8 to_rgb8(const RGBA<T>& c) noexcept {
  const RGBA8 c8 = [&] {
    if constexpr (std::same_as<T, std::uint8_t>)
      return c;
    else
      return RGBA8(c);
  }();
  auto over_black = [&](std::uint8_t v) { return static_cast<std::uint8_t>((unsigned{v} * c8.alpha + 127u) / 255u); };
  return {over_black(c8.r), over_black(c8.g), over_black(c8.b)};
}

// The kinds to_rgb8 knows, which are the kinds images can hold.
template <class C>
concept displayable = colorant<C> && requires(const C& c) {
  { to_rgb8(c) } -> std::same_as<RGB8>;
};

}  // namespace colors
