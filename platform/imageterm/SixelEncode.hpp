// Sixel graphics: an image encoded for terminals that show pixels.
//
//   std::string bytes = imageterm::sixel_encode(img);                       // its own size
//   std::string small = imageterm::sixel_encode(img, KeywordSet{{"width", 400}, {"colors", 64}});
//
// `img` is a 1-D or 2-D array of colors (a colors::Array or a contiguous
// sequence of colors); the options are those of SixelOptions.hpp. The bytes
// are one DCS sixel sequence, from ESC P to ESC \, with nothing before or
// after it. libsixel encodes the picture, with its palette refined to the
// picture's colors at full precision (PaletteRefine.hpp) and its output made
// as small as it can; ordered dithering, which libsixel lacks, goes to
// libchafa's sixel canvas (with the full palette of 256 colors).
// Any other arguments are std::invalid_argument (OverloadError).
#pragma once

#include <concepts>
#include <string>
#include <utility>

#include "contract/Errors.hpp"
#include "contract/KeywordSet.hpp"
#include "contract/LogCall.hpp"
#include "contract/TrailingOptions.hpp"
#include "platform/colors/ImageView.hpp"
#include "platform/colors/KindNames.hpp"
#include "platform/imageterm/SixelOptions.hpp"

namespace imageterm {

template <class I>
concept sixel_image = requires(const I& image) {
  colors::ImageView(image);
};

// The sixel bytes of one frame of pixels, at the size the options give.
std::string encode_sixel(const colors::ImageView& image, const SixelOptions& options);

template <class... A>
std::string sixel_encode(const A&... args) {
  return quillgraph::with_trailing_options(
      [](const quillgraph::KeywordSet* kw, const auto&... positional) {
        if (kw)
          quillgraph::log_call_with("sixel_encode", *kw, positional...);
        else
          quillgraph::log_call("sixel_encode", positional...);
        if constexpr (sizeof...(positional) == 1 && (sixel_image<std::remove_cvref_t<decltype(positional)>> && ...)) {
          const SixelOptions options = detail::read_sixel_options(kw, "sixel_encode");
          return encode_sixel(colors::ImageView(positional...), options);
        } else {
          throw quillgraph::OverloadError(
              "sixel_encode", {quillgraph::kind_name<std::remove_cvref_t<decltype(positional)>>::name()...});
          return std::string();
        }
      },
      args...);
}

// One image and its options, also as a braced list:
// `sixel_encode(img, {{"width", 400}})`.
template <class I>
  requires(!std::same_as<I, quillgraph::KeywordSet>)
std::string sixel_encode(const I& image, const quillgraph::KeywordSet& kw) {
  return sixel_encode<I, quillgraph::KeywordSet>(image, kw);  // the variadic form
}

}  // namespace imageterm
