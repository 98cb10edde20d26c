// Image plots, and image display and sixel encoding through Quillgraph:
//
//   auto plot = imageplot(img, {{"title", "mandelbrot"}});   // corner borders unless `border` is given
//   imshow(img);                                              // sixel or colored cells, on standard output
//   std::string bytes = sixel_encode(img, {{"width", 400}});
//
// `img` for imageplot is an array of colors of the color library of any
// number of dimensions (the host shows 1-, 2- and 3-D ones). imshow and
// sixel_encode take any positional arguments and pass them, with the
// caller's options (a trailing KeywordSet), to the image-terminal library
// unchanged; no options, or an empty set, reach it as no options at all.
#pragma once

#include <concepts>
#include <type_traits>
#include <utility>

#include "contract/Contract.hpp"
#include "platform/colors/Colorant.hpp"
#include "platform/colors/KindNames.hpp"
#include "platform/imageterm/Imshow.hpp"
#include "platform/imageterm/SixelEncode.hpp"
#include "platform/quillgraph/Quillgraph.hpp"

namespace quillgraph {

namespace PictureExt {

// An array (of any number of dimensions) whose declared element kind is a
// color, laid out as an image can be read.
template <class I>
concept color_array = vector1d<I> && colors::colorant<element_t<I>> && color_image<I>;

inline constexpr auto library_imshow = [](auto&&... a) -> decltype(auto) {
  return imageterm::imshow(std::forward<decltype(a)>(a)...);
};
inline constexpr auto library_sixel_encode = [](auto&&... a) -> decltype(auto) {
  return imageterm::sixel_encode(std::forward<decltype(a)>(a)...);
};

}  // namespace PictureExt

template <PictureExt::color_array I>
Plot<ImageGraphics> imageplot(const I& img, const KeywordSet& kw = {}) {
  const ImageGraphics graphics(img);
  return Plot(graphics, merge(KeywordSet{{"border", Symbol("corners")}}, kw));
}

template <class... A>
decltype(auto) imshow(A&&... args) {
  return with_trailing_options(
      [](const KeywordSet* kw, auto&&... positional) -> decltype(auto) {
        return forward_call(PictureExt::library_imshow, kw ? *kw : KeywordSet{},
                            std::forward<decltype(positional)>(positional)...);
      },
      std::forward<A>(args)...);
}

// One image and a keyword set, which may be a braced list:
// `imshow(img, {{"width", 60}})` (a braced list cannot be deduced into the
// variadic form).
template <class I>
  requires(!std::same_as<std::remove_cvref_t<I>, KeywordSet>)
decltype(auto) imshow(I&& img, const KeywordSet& kw) {
  return forward_call(PictureExt::library_imshow, kw, std::forward<I>(img));
}

template <class... A>
decltype(auto) sixel_encode(A&&... args) {
  return with_trailing_options(
      [](const KeywordSet* kw, auto&&... positional) -> decltype(auto) {
        return forward_call(PictureExt::library_sixel_encode, kw ? *kw : KeywordSet{},
                            std::forward<decltype(positional)>(positional)...);
      },
      std::forward<A>(args)...);
}

template <class I>
  requires(!std::same_as<std::remove_cvref_t<I>, KeywordSet>)
decltype(auto) sixel_encode(I&& img, const KeywordSet& kw) {
  return forward_call(PictureExt::library_sixel_encode, kw, std::forward<I>(img));
}

}  // namespace quillgraph
