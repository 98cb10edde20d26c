/*
 * Turns a keyword set into checked SixelOptions, then those and the image's shape into the pixel
 * size to encode. read_sixel_options tests what can be judged without the image, including the
 * area when both sides are given; sixel_size tests the side it derives from the image's shape. A
 * side of 0 carries "not given" from the first to the second.
 */
#include "platform/imageterm/SixelOptions.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

#include "contract/Errors.hpp"
#include "contract/Printable.hpp"
#include "contract/Options.hpp"

namespace imageterm::detail {

namespace {

using quillgraph::printable;
using quillgraph::KeywordSet;
using quillgraph::Value;

// An absent side becomes 0 while a given 0 is an error, so 0 in the result has one meaning. The
// dereference after the type check relies on throw_keyword_type_error not returning.
std::size_t size_option(const Value& v, const char* name, std::size_t most) {
  if (v.is_nothing()) return 0;
  const auto* i = v.get_if<std::int64_t>();
  if (!i) quillgraph::throw_keyword_type_error(name, "Int64", v);
  if (*i < 1 || static_cast<std::uint64_t>(*i) > most)
    throw std::invalid_argument(std::string("option '") + name + "' is a size in pixels from 1 to " +
                                std::to_string(most) + ", got " + printable(v.repr()));
  return static_cast<std::size_t>(*i);
}

// A whole number of pixels, however large, for messages.
std::string pixels_text(double n) {
  // The largest finite double has 309 digits before the point, so it fits.
  char text[400];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, n, std::chars_format::fixed, 0);
  return ec == std::errc() ? std::string(text, end) : std::string("too many");
}

}  // namespace

SixelOptions read_sixel_options(const KeywordSet* kw, const char* operation) {
  SixelOptions o;
  if (!kw) return o;
  // The defaults for colors and dither repeat those of SixelOptions, which stand when `kw` is
  // null: change both together.
  auto [width, height, colors, dither, rest] =
      quillgraph::take_options(*kw, quillgraph::option("width"), quillgraph::option("height"),
                               quillgraph::option("colors", quillgraph::kind<std::int64_t>, [] { return 256; }),
                               quillgraph::option("dither", [] { return quillgraph::Symbol("none"); }));
  if (!rest.is_empty())
    throw quillgraph::KeywordError(std::string(operation) + ": unknown option '" + printable(rest.begin()->name) +
                                   "' (known: width, height, colors, dither)");
  o.width = size_option(width, "width", max_sixel_side);
  o.height = size_option(height, "height", max_sixel_side);
  const std::int64_t n = colors.get<std::int64_t>();
  // Compared as a 64-bit number, so one too large for int is refused before the cast could change
  // it.
  if (n < 2 || n > 256)
    throw std::invalid_argument("option 'colors' is a palette size from 2 to 256, got " + printable(colors.repr()));
  o.colors = static_cast<int>(n);
  const auto* d = dither.get_if<quillgraph::Symbol>();
  if (!d)
    quillgraph::throw_keyword_type_error("dither", "Symbol", dither);
  if (d->name() == "diffusion")
    o.dither = Dither::diffusion;
  else if (d->name() == "ordered")
    o.dither = Dither::ordered;
  else if (d->name() == "none")
    o.dither = Dither::none;
  else
    throw std::invalid_argument("option 'dither' is :none, :ordered or :diffusion, got " + printable(dither.repr()));
  // Two sides within their own limit can still be too many pixels: 8192 x 4096 is exactly the
  // limit and passes, while for 8192 x 4097 the division gives 8189 and it throws. The test for a
  // nonzero height must come before the division.
  if (o.width && o.height && o.width > max_sixel_pixels / o.height)
    throw std::invalid_argument("a sixel picture of " + std::to_string(o.width) + " x " + std::to_string(o.height) +
                                " pixels is larger than the limit of " + std::to_string(max_sixel_pixels));
  return o;
}

PixelSize sixel_size(const colors::FrameShape& f, const SixelOptions& o) {
  std::size_t w = o.width, h = o.height;
  if ((w != 0) != (h != 0)) {
    // One side given: the other keeps the image's aspect, and must fit the
    // limits as it is (never squeezed to them, which would distort the picture).
    const bool by_width = w != 0;
    const double given = static_cast<double>(by_width ? w : h);
    // Width 400 for an image of 1000 x 500 gives 400 * 500 / 1000 = 200. The floor of 1 keeps a
    // very long, thin image from getting a side of 0.
    const double other = std::max(1.0, std::round(given * static_cast<double>(by_width ? f.rows : f.cols) /
                                                  static_cast<double>(by_width ? f.cols : f.rows)));
    const double area = given * other;
    // Both limits are tested on doubles, before the cast to size_t, which is undefined for a value
    // out of its range.
    if (other > static_cast<double>(max_sixel_side) || area > static_cast<double>(max_sixel_pixels))
      throw std::invalid_argument(
          std::string("a sixel picture of ") + (by_width ? "width " : "height ") + pixels_text(given) +
          " for an image of " + std::to_string(f.cols) + " x " + std::to_string(f.rows) + " pixels would be " +
          (by_width ? pixels_text(given) + " x " + pixels_text(other) : pixels_text(other) + " x " + pixels_text(given)) +
          " pixels, larger than the limit of " + std::to_string(max_sixel_side) + " a side and " +
          std::to_string(max_sixel_pixels) + " in all");
    (by_width ? h : w) = static_cast<std::size_t>(other);
  }
  if (!w && !h) {
    w = f.cols;
    h = f.rows;
    // The image's own size, scaled down to the limits keeping its aspect.
    if (w > max_sixel_side || h > max_sixel_side || w > max_sixel_pixels / h) {
      // The smallest of three factors meets both side limits and the area limit. An image of 8192
      // x 8192 has side factors of 1 and an area factor of about 0.707, which gives 5792 x 5792;
      // the casts drop the fraction, so rounding cannot push the size back over.
      const double k = std::min(
          {static_cast<double>(max_sixel_side) / static_cast<double>(w),
           static_cast<double>(max_sixel_side) / static_cast<double>(h),
           std::sqrt(static_cast<double>(max_sixel_pixels) / static_cast<double>(w) / static_cast<double>(h))});
      w = std::max<std::size_t>(1, static_cast<std::size_t>(static_cast<double>(w) * k));
      h = std::max<std::size_t>(1, static_cast<std::size_t>(static_cast<double>(h) * k));
    }
  }
  // Applies to a height given by the caller too: 200 becomes 198, and 1 to 5 become 6. The width
  // is not adjusted to match, so the aspect may shift slightly.
  h = std::max<std::size_t>(6, h / 6 * 6);
  return {w, h};
}

}  // namespace imageterm::detail
