// PictureExt's imageplot, imshow and sixel_encode: what reaches the host and
// the image-terminal library, seen through the call log and the results.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "ext/PictureExt.hpp"
#include "tests/support/PtyTerminal.hpp"

namespace quillgraph {
namespace {

using colors::Array;
using colors::RGB8;
using namespace quillgraph::literals;

// Red grows with the column and green with the row, so pixels differ along both directions.
// Integer division keeps the top below 255: with 8 columns the last has red 255 * 7 / 8 = 223.
Array<RGB8, 2> gradient(std::size_t rows, std::size_t cols) {
  Array<RGB8, 2> img({rows, cols});
  for (std::size_t r = 0; r < rows; ++r)
    for (std::size_t c = 0; c < cols; ++c)
      img(r, c) = RGB8(static_cast<std::uint8_t>(255 * c / cols), static_cast<std::uint8_t>(255 * r / rows), 90);
  return img;
}

// Keeps the order of the set, so that order can be checked apart from the values.
std::vector<std::string> names(const KeywordSet& k) {
  std::vector<std::string> out;
  for (const auto& e : k) out.push_back(e.name);
  return out;
}

// The default border is put in front and the caller's options follow in their order. A border
// given by the caller replaces the value but takes the front place too: title, border becomes
// border, title.
TEST(ImagePlotExt, PlotGetsBorderFirstAndTheCallersOptionsAfterIt) {
  const auto img = gradient(4, 8);
  struct Case {
    const char* name;
    // Without a value, imageplot is called with the image alone, which is a different call from
    // passing an empty set.
    std::optional<KeywordSet> given;
    KeywordSet expected;
  } cases[] = {
      {"no options", std::nullopt, KeywordSet{{"border", "corners"_sym}}},
      {"empty set", KeywordSet{}, KeywordSet{{"border", "corners"_sym}}},
      {"caller's border", KeywordSet{{"title", "t"}, {"border", "solid"_sym}},
       KeywordSet{{"border", "solid"_sym}, {"title", "t"}}},
      {"other options", KeywordSet{{"width", 8}, {"title", "t"}},
       KeywordSet{{"border", "corners"_sym}, {"width", 8}, {"title", "t"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CallLog log;
    // Calls are recorded while this scope lives, and each case has a fresh log, so the counts
    // below belong to one call.
    ScopedCallLog scope(log);
    const Plot<ImageGraphics> plot = c.given ? imageplot(img, *c.given) : imageplot(img);
    const auto graphics = log.calls("ImageGraphics");
    ASSERT_EQ(graphics.size(), 1u);
    EXPECT_EQ(graphics[0].args[0].address, &img);  // the caller's array itself
    const auto plots = log.calls("Plot");
    ASSERT_EQ(plots.size(), 1u);
    ASSERT_TRUE(plots[0].options.has_value());  // always called with options
    EXPECT_EQ(names(*plots[0].options), names(c.expected));
    EXPECT_EQ(*plots[0].options, c.expected);
    EXPECT_EQ(plots[0].args[0].kind, "ImageGraphics");
    EXPECT_EQ(plot.border(), c.expected.get("border").get<Symbol>());
  }
}

// A vector counts as one row of pixels. The three-dimensional array is drawn as two frames: at
// width 4 each frame of 4 pixel rows takes 2 text rows, and one row separates them, hence 2 + 1 +
// 2.
TEST(ImagePlotExt, AcceptsArraysOfColorsOfOneTwoAndThreeDimensions) {
  const std::vector<colors::RGBf> strip(5, colors::RGBf(1, 0, 0));
  const Array<colors::Gray8, 2> gray({3, 3}, colors::Gray8(200));
  const Array<colors::RGBA8, 3> frames({2, 4, 4}, colors::RGBA8(0, 0, 255, 255));
  EXPECT_EQ(imageplot(strip, {{"width", 5}}).graphics().rows(), 1u);
  EXPECT_EQ(imageplot(gray, {{"width", 6}}).graphics().rows(), 3u);
  EXPECT_EQ(imageplot(frames, {{"width", 4}}).graphics().rows(), 2u + 1 + 2);
  // An image plot's text has the corners of its border and the picture.
  const std::string text = to_string(imageplot(gray, {{"width", 2}}));
  EXPECT_EQ(text, "    \u250c  \u2510\n     \u2593\u2593\n    \u2514  \u2518");
}

// The array has four dimensions, one more than the test above shows accepted. The exception comes
// from building the graphics, so the log must hold no Plot call.
TEST(ImagePlotExt, ImageGraphicsFailuresReachTheCallerAndPlotIsNotCalled) {
  const Array<RGB8, 4> four({1, 2, 2, 2});
  CallLog log;
  ScopedCallLog scope(log);
  EXPECT_THROW(imageplot(four), std::invalid_argument);
  EXPECT_TRUE(log.calls("Plot").empty());
}

// Turns a refused call into false instead of a compile error, so the refusals can be asserted
// below. This works only while imageplot refuses by its declaration; an error inside its body
// would stop the build.
template <class... A>
concept can_imageplot = requires(A&&... a) {
  quillgraph::imageplot(std::forward<A>(a)...);
};
static_assert(can_imageplot<const Array<RGB8, 2>&>);
static_assert(can_imageplot<const Array<colors::Grayf, 3>&, KeywordSet>);
static_assert(can_imageplot<std::vector<colors::RGBA8>&>);
static_assert(!can_imageplot<const std::vector<double>&>, "plain numbers are not an image");
static_assert(!can_imageplot<const Array<double, 2>&>);
static_assert(!can_imageplot<const std::deque<RGB8>&>, "colors not side by side in memory are refused where called");
static_assert(!can_imageplot<>);
static_assert(!can_imageplot<const Array<RGB8, 2>&, const Array<RGB8, 2>&>);

// One image with a braced list of options, as every entry point takes them,
// at both levels.
template <class I>
concept braced_imshow = requires(const I& img) {
  quillgraph::imshow(img, {{"width", 60}});
  imageterm::imshow(img, {{"width", 60}});
};
template <class I>
concept braced_sixel_encode = requires(const I& img) {
  quillgraph::sixel_encode(img, {{"width", 60}, {"colors", 16}});
  imageterm::sixel_encode(img, {{"width", 60}});
};
static_assert(braced_imshow<Array<RGB8, 2>> && braced_imshow<std::vector<colors::RGBA8>>);
static_assert(braced_sixel_encode<Array<RGB8, 2>>);

// Each call must reach its target once, with the caller's own image and the same options. An empty
// set and empty braces both arrive as no options at all, the same as a call without them.
TEST(ImageOutputExt, ImshowAndSixelEncodeForwardExactly) {
  const auto img = gradient(8, 8);
  struct Case {
    const char* name;
    // The lambdas refer to img instead of copying it, which the address check below depends on.
    std::function<void()> call;
    std::string operation;
    std::size_t args;
    std::optional<KeywordSet> options;
  } cases[] = {
      {"sixel_encode, no options", [&] { sixel_encode(img); }, "sixel_encode", 1, std::nullopt},
      {"sixel_encode, empty set", [&] { sixel_encode(img, KeywordSet{}); }, "sixel_encode", 1, std::nullopt},
      {"sixel_encode, options",
       [&] {
         sixel_encode(img, KeywordSet{{"width", 12}, {"colors", 16}});
       },
       "sixel_encode", 1, KeywordSet{{"width", 12}, {"colors", 16}}},
      {"sixel_encode, a braced list",
       [&] {
         sixel_encode(img, {{"width", 12}, {"colors", 16}});
       },
       "sixel_encode", 1, KeywordSet{{"width", 12}, {"colors", 16}}},
      {"imshow, no options", [&] { imshow(img); }, "imshow", 1, std::nullopt},
      {"imshow, a braced list", [&] { imshow(img, {{"width", 4}}); }, "imshow", 1, KeywordSet{{"width", 4}}},
      {"imshow, empty braces", [&] { imshow(img, {}); }, "imshow", 1, std::nullopt},
      {"imshow, empty set", [&] { imshow(img, KeywordSet{}); }, "imshow", 1, std::nullopt},
      {"imshow, options",
       [&] {
         imshow(img, KeywordSet{{"width", 4}, {"dither", "none"_sym}});
       },
       "imshow", 1, KeywordSet{{"width", 4}, {"dither", "none"_sym}}},
  };
  // Makes imshow write text whatever stdout is, so the cases do not depend on where the tests run.
  imageterm::set_sixel_policy(imageterm::SixelPolicy::never);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CallLog log;
    ScopedCallLog scope(log);
    // Keeps the drawn pictures out of the test output; the captured text is dropped, since the log
    // holds what is checked.
    testing::internal::CaptureStdout();
    c.call();
    testing::internal::GetCapturedStdout();
    const auto calls = log.calls(c.operation);
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].args.size(), c.args);
    EXPECT_EQ(calls[0].args[0].address, &img);
    EXPECT_EQ(calls[0].args[0].kind, "Array{RGB8, 2}");
    EXPECT_EQ(calls[0].options, c.options);
  }
  // The policy outlives this test, so it is put back for those that run after it in the same
  // process.
  imageterm::set_sixel_policy(imageterm::SixelPolicy::automatic);
}

// The call without an image is still passed on, and the target itself refuses it with
// OverloadError. Both attempts are in the log although they threw.
TEST(ImageOutputExt, WithoutPositionalArgumentsTheTargetsGetNone) {
  for (const char* operation : {"imshow", "sixel_encode"}) {
    SCOPED_TRACE(operation);
    CallLog log;
    ScopedCallLog scope(log);
    const bool imshow_call = std::string(operation) == "imshow";
    // Both branches of the conditional need one common type, and the two functions return
    // different ones, hence the casts to void.
    EXPECT_THROW(imshow_call ? (void)imshow() : (void)sixel_encode(), OverloadError);
    EXPECT_THROW(imshow_call ? (void)imshow(KeywordSet{{"a", 1}}) : (void)sixel_encode(KeywordSet{{"a", 1}}),
                 OverloadError);
    const auto calls = log.calls(operation);
    // The log keeps the order of the calls: entry 0 is the one without options, entry 1 the one
    // with a = 1.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(calls[0].args.empty());
    EXPECT_EQ(calls[0].options, std::nullopt);
    EXPECT_TRUE(calls[1].args.empty());
    EXPECT_EQ(calls[1].options, (KeywordSet{{"a", 1}}));
  }
}

TEST(ImageOutputExt, ResultsComeBackUnchanged) {
  const auto img = gradient(12, 12);
  // The library called directly with the same image and options supplies the expected value, so no
  // encoded bytes have to be written down here.
  EXPECT_EQ(sixel_encode(img, KeywordSet{{"width", 12}}), imageterm::sixel_encode(img, KeywordSet{{"width", 12}}));
  imageterm::set_sixel_policy(imageterm::SixelPolicy::never);
  testing::internal::CaptureStdout();
  EXPECT_EQ(imshow(img), imageterm::Shown::text);
  testing::internal::GetCapturedStdout();
  imageterm::set_sixel_policy(imageterm::SixelPolicy::automatic);
}

}  // namespace
}  // namespace quillgraph
