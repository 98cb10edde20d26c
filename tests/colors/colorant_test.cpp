// Color kinds: the concept, channel conversions, and display as 8-bit RGB.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/colors/Colors.hpp"

namespace colors {
namespace {

// Has the channels of a color but does not derive from Colorant, so the concept must reject it.
struct NotAColor {
  std::uint8_t r, g, b;
};
// Deriving from Colorant is enough to be a color, but not to be displayable.
struct MyColor : Colorant {};

static_assert(colorant<RGB8> && colorant<RGBAf> && colorant<Gray<double>> && colorant<MyColor>);
static_assert(!colorant<NotAColor> && !colorant<double> && !colorant<std::uint8_t>);
static_assert(displayable<RGBf> && displayable<Gray8> && !displayable<MyColor>);
// Three bytes a pixel means no padding between the channels or between neighbouring pixels.
static_assert(sizeof(Array<RGB8, 2>::value_type) == 3);

TEST(Colorant, FloatChannelsBecomeBytesRoundedAndClamped) {
  struct Case {
    float in;
    std::uint8_t out;
  } cases[] = {{0.0f, 0},
               {1.0f, 255},
               {0.5f, 128},
               {0.2f, 51},
               {-3.0f, 0},
               {7.0f, 255},
               {std::numeric_limits<float>::quiet_NaN(), 0},
               {std::numeric_limits<float>::infinity(), 255},
               {-std::numeric_limits<float>::infinity(), 0},
               {std::numeric_limits<float>::denorm_min(), 0},
               {std::numeric_limits<float>::max(), 255}};
  // 0.5 * 255 = 127.5 rounds up to 128, and 0.2 gives 51. The extreme values matter because
  // converting a floating value outside the integer's range is undefined in C++, so clamping has
  // to come before the cast, and NaN, which fails ordinary comparisons, needs a defined result.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(channel_cast<std::uint8_t>(c.in), c.out);
  }
  EXPECT_EQ(channel_cast<std::uint8_t>(std::numeric_limits<double>::lowest()), 0);
}

TEST(Colorant, ConversionsBetweenChannelTypesRoundTrip) {
  for (int v = 0; v < 256; ++v) {
    // Red and green run in opposite directions and are never equal, so swapping them would fail
    // for every v.
    const RGB8 c(static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(255 - v), 7);
    EXPECT_EQ(RGB8(RGBf(c)), c);
    EXPECT_EQ(RGB8(RGB<double>(c)), c);
  }
  // 51 / 255 is 0.2.
  EXPECT_FLOAT_EQ(RGBf(RGB8(255, 0, 51)).b, 0.2f);
  EXPECT_EQ(Gray8(Grayf(0.5f)).value, 128);
  EXPECT_EQ(RGBA8(RGBAf(1.0f, 0.0f, 0.0f, 0.5f)), RGBA8(255, 0, 0, 128));
}

TEST(Colorant, DisplayedAsRgb8) {
  EXPECT_EQ(to_rgb8(Gray8(9)), RGB8(9, 9, 9));
  EXPECT_EQ(to_rgb8(Grayf(1.0f)), RGB8(255, 255, 255));
  EXPECT_EQ(to_rgb8(RGBf(1.0f, 0.5f, 0.0f)), RGB8(255, 128, 0));
  // Translucent colors are composited over black.
  EXPECT_EQ(to_rgb8(RGBA8(200, 100, 50, 255)), RGB8(200, 100, 50));
  EXPECT_EQ(to_rgb8(RGBA8(200, 100, 50, 0)), RGB8(0, 0, 0));
  // Each channel is scaled by 128 / 255: 200 gives 100.4, 100 gives 50.2 and 50 gives 25.1, each
  // rounded to the nearest byte.
  EXPECT_EQ(to_rgb8(RGBA8(200, 100, 50, 128)), RGB8(100, 50, 25));
  // A NaN alpha counts as fully transparent, which leaves the black background.
  EXPECT_EQ(to_rgb8(RGBAf(1.0f, 1.0f, 1.0f, std::nanf(""))), RGB8(0, 0, 0));
}

TEST(Colorant, KindNamesAreReadable) {
  EXPECT_EQ(quillgraph::kind_name<RGB8>::name(), "RGB8");
  EXPECT_EQ(quillgraph::kind_name<RGBAf>::name(), "RGBAf");
  EXPECT_EQ(quillgraph::kind_name<Gray<double>>::name(), "Grayd");
  // The extra parentheses keep the comma in the template arguments from splitting the macro's
  // argument.
  EXPECT_EQ((quillgraph::kind_name<Array<RGB8, 3>>::name()), "Array{RGB8, 3}");
  EXPECT_EQ(quillgraph::kind_name<ImageView>::name(), "ImageView");
}

}  // namespace
}  // namespace colors
