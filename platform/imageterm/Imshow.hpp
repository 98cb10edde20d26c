// Showing an image on standard output: as sixel graphics when choose_sixel
// says so, else as colored half-block cells; sized to fit the terminal.
//
//   imageterm::imshow(img);
//   imageterm::imshow(img, KeywordSet{{"width", 40}});   // at most 40 columns
//
// Options: `width`, the most columns to use (the terminal's width unless
// given), and for sixel `colors` and `dither` (see SixelOptions.hpp). An
// image is never shown larger than its own pixels. A 3-D image shows its
// frames one below the other. Text cells are colored only on a terminal
// (and not with NO_COLOR set), in 24-bit when COLORTERM says the terminal
// has it, else in 256 colors.
#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

#include "contract/Errors.hpp"
#include "contract/KeywordSet.hpp"
#include "contract/LogCall.hpp"
#include "contract/TrailingOptions.hpp"
#include "platform/colors/ImageView.hpp"
#include "platform/colors/KindNames.hpp"
#include "platform/imageterm/ChooseSixel.hpp"
#include "platform/imageterm/SixelOptions.hpp"

namespace imageterm {

// How an image went to the terminal.
enum class Shown { sixel, text };

struct ImshowOptions {
  std::size_t columns = 0;  // 0: the terminal's width
  SixelOptions sixel;
};

namespace detail {
ImshowOptions read_imshow_options(const quillgraph::KeywordSet* kw);
}

// Writes `image` to standard output, as sixel when `sixel` is true.
Shown show_image(const colors::ImageView& image, const ImshowOptions& options, bool sixel);

template <class... A>
Shown imshow(const A&... args) {
  return quillgraph::with_trailing_options(
      [](const quillgraph::KeywordSet* kw, const auto&... positional) {
        if (kw)
          quillgraph::log_call_with("imshow", *kw, positional...);
        else
          quillgraph::log_call("imshow", positional...);
        if constexpr (sizeof...(positional) == 1 && (requires { colors::ImageView(positional); } && ...)) {
          const ImshowOptions options = detail::read_imshow_options(kw);
          const colors::ImageView view(positional...);
          return show_image(view, options, choose_sixel(view));
        } else {
          throw quillgraph::OverloadError(
              "imshow", {quillgraph::kind_name<std::remove_cvref_t<decltype(positional)>>::name()...});
          return Shown::text;
        }
      },
      args...);
}

// One image and its options: the common call, also with a braced list,
// `imshow(img, {{"width", 40}})`, which the variadic form cannot deduce.
template <class I>
  requires(!std::same_as<I, quillgraph::KeywordSet>)
Shown imshow(const I& image, const quillgraph::KeywordSet& kw) {
  return imshow<I, quillgraph::KeywordSet>(image, kw);  // the variadic form
}

}  // namespace imageterm
