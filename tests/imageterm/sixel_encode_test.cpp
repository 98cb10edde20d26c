// sixel_encode: encoded images decoded again by libsixel's own decoder match
// the original within the palette's error; sizes and options; bad options.
#include <gtest/gtest.h>
#include <sixel.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "contract/CallLog.hpp"
#include "contract/Errors.hpp"
#include "platform/colors/Colors.hpp"
#include "platform/imageterm/SixelEncode.hpp"

namespace imageterm {
namespace {

using colors::Array;
using colors::RGB8;
using quillgraph::KeywordSet;
using quillgraph::Symbol;

// Pixels are stored row by row, and at() does not check its bounds. A failed decode leaves the
// size at 0 x 0, so tests compare the size before they read pixels.
struct Decoded {
  std::size_t width = 0, height = 0;
  std::vector<RGB8> pixels;
  RGB8 at(std::size_t r, std::size_t c) const { return pixels[r * width + c]; }
};

// libsixel returns one palette index per pixel and a separate palette; this expands them into
// plain colors that can be compared with the source image.
Decoded decode(const std::string& sixel) {
  unsigned char* indices = nullptr;
  unsigned char* palette = nullptr;
  int w = 0, h = 0, ncolors = 0;
  std::string copy = sixel;  // the decoder takes a mutable buffer
  const SIXELSTATUS status =
      sixel_decode_raw(reinterpret_cast<unsigned char*>(copy.data()), static_cast<int>(copy.size()), &indices, &w, &h,
                       &palette, &ncolors, nullptr);
  Decoded d;
  if (SIXEL_SUCCEEDED(status)) {
    d.width = static_cast<std::size_t>(w);
    d.height = static_cast<std::size_t>(h);
    for (int i = 0; i < w * h; ++i) {
      // Palette entries are three bytes each, so index 5 starts at byte 15.
      const unsigned char* p = palette + 3 * indices[i];
      d.pixels.emplace_back(p[0], p[1], p[2]);
    }
  }
  // With a null allocator libsixel takes its buffers from malloc, so they belong to this function
  // and are released with free. After a failure they may still be null, which free accepts.
  std::free(indices);
  std::free(palette);
  return d;
}

// Eight colors of full and empty channels, in blocks.
Array<RGB8, 2> blocks(std::size_t rows, std::size_t cols) {
  Array<RGB8, 2> img({rows, cols});
  for (std::size_t r = 0; r < rows; ++r)
    for (std::size_t c = 0; c < cols; ++c) {
      // A block is 6 rows by 8 columns, and the low three bits of k switch red, green and blue. At
      // row 7, column 17, k is 1 + 2 = 3, so red and green are full: yellow.
      const std::size_t k = (r / 6 + c / 8) % 8;
      img(r, c) = RGB8(k & 1 ? 255 : 0, k & 2 ? 255 : 0, k & 4 ? 255 : 0);
    }
  return img;
}

// Red rises from 0 to 255 along the columns and green along the rows. Both sides must be at least
// 2, or the division is by zero. At 120 x 160 all 19200 pixels differ in color, so no palette of
// 256 can hold them exactly.
Array<RGB8, 2> gradient(std::size_t rows, std::size_t cols) {
  Array<RGB8, 2> img({rows, cols});
  for (std::size_t r = 0; r < rows; ++r)
    for (std::size_t c = 0; c < cols; ++c)
      img(r, c) =
          RGB8(static_cast<std::uint8_t>(255 * c / (cols - 1)), static_cast<std::uint8_t>(255 * r / (rows - 1)), 128);
  return img;
}

// Averages the absolute difference over all three channels of each decoded pixel. The decoded size
// sets the loops, so the original must be at least as large, and an empty picture would give 0 /
// 0.
double mean_error(const Array<RGB8, 2>& a, const Decoded& d) {
  double sum = 0;
  for (std::size_t r = 0; r < d.height; ++r)
    for (std::size_t c = 0; c < d.width; ++c) {
      const RGB8 x = a(r, c), y = d.at(r, c);
      sum += std::abs(x.r - y.r) + std::abs(x.g - y.g) + std::abs(x.b - y.b);
    }
  return sum / (3.0 * static_cast<double>(d.width * d.height));
}

// Takes the worst channel of the worst pixel, so a single wrong pixel shows that a mean would
// hide.
int largest_error(const Array<RGB8, 2>& a, const Decoded& d) {
  int most = 0;
  for (std::size_t r = 0; r < d.height; ++r)
    for (std::size_t c = 0; c < d.width; ++c) {
      const RGB8 x = a(r, c), y = d.at(r, c);
      most = std::max({most, std::abs(x.r - y.r), std::abs(x.g - y.g), std::abs(x.b - y.b)});
    }
  return most;
}

TEST(SixelEncode, ExactColorsComeBackWithinThePalettesError) {
  const auto img = blocks(48, 64);
  // The full palette keeps them exactly; a chosen smaller one (libsixel)
  // keeps 5 bits a channel, so 255 may come back as 247.
  struct Case {
    int palette, most;
  } cases[] = {{256, 0}, {16, 8}, {8, 8}};
  for (const auto [palette, most] : cases) {
    SCOPED_TRACE(palette);
    // Dithering is off because it mixes neighboring colors, while this test holds each pixel to
    // its own. The smallest palette, 8, has just enough entries for the eight colors.
    const std::string bytes = sixel_encode(img, KeywordSet{{"colors", palette}, {"dither", Symbol("none")}});
    EXPECT_TRUE(bytes.starts_with("\x1bP")) << bytes.substr(0, 20);
    EXPECT_TRUE(bytes.ends_with("\x1b\\"));
    const Decoded d = decode(bytes);
    // Needed before the comparison: a failed decode is 0 x 0, for which largest_error returns 0
    // and would pass.
    ASSERT_EQ(d.width, 64u);
    ASSERT_EQ(d.height, 48u);
    EXPECT_LE(largest_error(img, d), most);
  }
}

TEST(SixelEncode, AGradientComesBackWithinThePalettesError) {
  const auto img = gradient(120, 160);
  struct Case {
    KeywordSet options;
    // A bound on the mean error per channel, in levels out of 255.
    double most;
  } cases[] = {
      {KeywordSet{}, 6.0},
      {KeywordSet{{"colors", 64}}, 10.0},
      {KeywordSet{{"colors", 256}, {"dither", Symbol("ordered")}}, 10.0},
      {KeywordSet{{"dither", Symbol("diffusion")}}, 6.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.options);
    const Decoded d = decode(sixel_encode(img, c.options));
    ASSERT_EQ(d.width, 160u);
    ASSERT_EQ(d.height, 120u);
    EXPECT_LT(mean_error(img, d), c.most);
  }
}

TEST(SixelEncode, SizesFromTheOptionsKeepingTheAspect) {
  const auto img = blocks(300, 400);
  // A side left out follows from the other: height 60 gives 60 * 400 / 300 = 80 columns. When both
  // are given the aspect is not kept, and 100 rows become 16 bands of 6, which is 96.
  struct Case {
    KeywordSet options;
    std::size_t width, height;
  } cases[] = {
      {KeywordSet{}, 400, 300},
      {KeywordSet{{"width", 200}}, 200, 150},
      {KeywordSet{{"height", 60}}, 80, 60},
      {KeywordSet{{"width", 100}, {"height", 100}}, 100, 96},  // whole sixel bands: down to a multiple of 6
      {KeywordSet{{"width", 800}, {"colors", 32}}, 800, 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.options);
    const Decoded d = decode(sixel_encode(img, c.options));
    EXPECT_EQ(d.width, c.width);
    EXPECT_EQ(d.height, c.height);
  }
  // A strip and other color kinds.
  const std::vector<colors::Grayf> strip(10, colors::Grayf(1.0f));
  // A vector counts as a single row of pixels. Its height goes up to one full band of 6 instead of
  // down to 0, and the bottom row is filled with the strip's color as well.
  const Decoded s = decode(sixel_encode(strip));
  EXPECT_EQ(s.width, 10u);
  EXPECT_EQ(s.height, 6u);
  EXPECT_EQ(s.at(5, 9), RGB8(255, 255, 255));
}

TEST(SixelEncode, BadOptionsAndImagesAreClearErrors) {
  const auto img = blocks(12, 12);
  // Sides are checked one by one and then together: 8192 is allowed for each, but 8192 * 8192 =
  // 67108864 pixels is twice the limit.
  struct Case {
    KeywordSet options;
    const char* message;
  } cases[] = {
      {KeywordSet{{"colors", 1}}, "option 'colors' is a palette size from 2 to 256, got 1"},
      {KeywordSet{{"colors", 300}}, "option 'colors' is a palette size from 2 to 256, got 300"},
      {KeywordSet{{"width", 0}}, "option 'width' is a size in pixels from 1 to 8192, got 0"},
      {KeywordSet{{"height", -5}}, "option 'height' is a size in pixels from 1 to 8192, got -5"},
      {KeywordSet{{"width", 8192}, {"height", 8192}},
       "a sixel picture of 8192 x 8192 pixels is larger than the limit of 33554432"},
      {KeywordSet{{"dither", Symbol("stucki")}}, "option 'dither' is :none, :ordered or :diffusion, got :stucki"},
      {KeywordSet{{"colors", 16}, {"dither", Symbol("ordered")}},
       "sixel_encode: ordered dithering needs the full palette (colors = 256)"},
      {KeywordSet{{"dither", 1}}, "in keyword argument 'dither': expected a value of kind Symbol, got 1 (Int64)"},
      {KeywordSet{{"widht", 3}}, "sixel_encode: unknown option 'widht' (known: width, height, colors, dither)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      sixel_encode(img, c.options);
      ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
      // The text is compared in full, so rewording an error means changing this table. Errors
      // about an option's kind or name must also derive from std::invalid_argument, or they would
      // escape this handler and fail the test.
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  EXPECT_THROW(sixel_encode(img, KeywordSet{{"colors", "many"}}), quillgraph::TypeError);
  // An image without rows and a stack of frames are bad values, whereas a second image or a plain
  // number matches no overload at all.
  EXPECT_THROW(sixel_encode(Array<RGB8, 2>({0, 5})), std::invalid_argument);
  EXPECT_THROW(sixel_encode(Array<RGB8, 3>({2, 4, 4})), std::invalid_argument);
  EXPECT_THROW(sixel_encode(img, img), quillgraph::OverloadError);
  EXPECT_THROW(sixel_encode(3.5), quillgraph::OverloadError);
}

// One side given, the other keeps the aspect: a picture beyond the limits
// names the side that was asked, the image, and what it would come to.
TEST(SixelEncode, APictureBeyondTheLimitsNamesWhatWasAsked) {
  struct Case {
    // Rows come first here, while the messages give width x height: {100, 1} is reported as 1 x
    // 100. Width 5000 then asks for 5000 * 100 = 500000 rows, and the message gives that full
    // size, not a clamped one.
    std::size_t rows, cols;
    KeywordSet options;
    const char* message;
  } cases[] = {
      {1, 100000, KeywordSet{{"height", 8192}},
       "a sixel picture of height 8192 for an image of 100000 x 1 pixels would be 819200000 x 8192 pixels, larger "
       "than the limit of 8192 a side and 33554432 in all"},
      {100, 1, KeywordSet{{"width", 5000}},
       "a sixel picture of width 5000 for an image of 1 x 100 pixels would be 5000 x 500000 pixels, larger than the "
       "limit of 8192 a side and 33554432 in all"},
      // Each side within 8192, too many pixels in all.
      {1, 2, KeywordSet{{"height", 5000}},
       "a sixel picture of height 5000 for an image of 2 x 1 pixels would be 10000 x 5000 pixels, larger than the "
       "limit of 8192 a side and 33554432 in all"},
      // Once squeezed silently to 8192 x 3000, distorting the picture.
      {1, 10, KeywordSet{{"height", 3000}},
       "a sixel picture of height 3000 for an image of 10 x 1 pixels would be 30000 x 3000 pixels, larger than the "
       "limit of 8192 a side and 33554432 in all"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      // The pixels are never set, as the extents alone decide these errors.
      sixel_encode(Array<RGB8, 2>({c.rows, c.cols}), c.options);
      ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

// A translucent picture of a few flat colors, composited over black: every
// encoder and setting gives those colors back within the rounding of sixel's
// percentages (at most 1.3 levels, so at least 45 dB), however dark the
// opacity makes them. libsixel's palette alone is cut to 5 bits a channel
// and lands several levels off.
TEST(SixelEncode, TranslucentFlatColorsComeBackWithinSixelRounding) {
  Array<colors::RGBA8, 2> img({96, 128});
  for (std::size_t r = 0; r < 96; ++r)
    for (std::size_t c = 0; c < 128; ++c) {
      colors::RGBA8 p(0, 0, 0, 0);
      // A disc of radius 30 around column 40, row 48. Left of or above the center the unsigned
      // difference wraps around, but its square comes out right: at column 30 it is 100.
      if ((c - 40) * (c - 40) + (r - 48) * (r - 48) < 30 * 30) p = colors::RGBA8(250, 140, 20, 140);
      // Later shapes replace earlier ones instead of blending with them, so the picture keeps four
      // flat colors, counting the transparent ground, and even the palette of 16 has room for
      // them.
      if (c >= 60 && c < 120 && r >= 20 && r < 80) p = colors::RGBA8(30, 90, 240, 102);
      if (r >= 84) p = colors::RGBA8(255, 255, 255, 200);
      img(r, c) = p;
    }
  Array<RGB8, 2> over_black({96, 128});
  // The reference comes from the library's own conversion, so the encoder has to treat opacity the
  // same way as to_rgb8.
  for (std::size_t i = 0; i < img.size(); ++i) over_black.data()[i] = colors::to_rgb8(img.data()[i]);
  for (const int palette : {16, 64, 256})
    for (const char* dither : {"none", "diffusion"}) {
      SCOPED_TRACE(testing::Message() << palette << " colors, dither " << dither);
      const Decoded d = decode(sixel_encode(img, KeywordSet{{"colors", palette}, {"dither", Symbol(dither)}}));
      ASSERT_EQ(d.width, 128u);
      ASSERT_EQ(d.height, 96u);
      double squares = 0;
      for (std::size_t r = 0; r < 96; ++r)
        for (std::size_t c = 0; c < 128; ++c) {
          const RGB8 x = over_black(r, c), y = d.at(r, c);
          for (const int e : {x.r - y.r, x.g - y.g, x.b - y.b}) squares += e * e;
        }
      const double mse = squares / (3.0 * 96 * 128);
      // This is the peak signal-to-noise ratio: 45 dB allows a mean squared error of about 2.06,
      // and an error of 1.3 levels everywhere, squared 1.69, stays within it. The floor of 1e-9
      // avoids dividing by zero when the match is exact.
      EXPECT_GE(10 * std::log10(255.0 * 255.0 / std::max(mse, 1e-9)), 45.0);
    }
}

TEST(SixelEncode, ReportsToTheCallLog) {
  const auto img = blocks(6, 6);
  quillgraph::CallLog log;
  // Declared after the log it refers to, so it is destroyed first.
  quillgraph::ScopedCallLog scope(log);
  sixel_encode(img);
  sixel_encode(img, KeywordSet{{"colors", 8}});
  const auto calls = log.calls("sixel_encode");
  ASSERT_EQ(calls.size(), 2u);
  // A call without options is logged as having none, which is distinct from an empty set of
  // options.
  EXPECT_EQ(calls[0].options, std::nullopt);
  EXPECT_EQ(calls[1].options, (KeywordSet{{"colors", 8}}));
  // The log identifies an argument by its address, so the image must reach it by reference; a copy
  // made on the way would fail here.
  EXPECT_EQ(calls[1].args[0].address, &img);
}

}  // namespace
}  // namespace imageterm
