// The pictures of the sixel quality comparison (bench/sixel_quality.sh), and
// sixel_encode on them, one job per run:
//   sixel_quality make DIR                  writes NAME.png (what the peers read:
//                                           RGBA for the translucent one) and
//                                           NAME.ref.png (the pixels over black,
//                                           what every decoded sixel is compared with)
//   sixel_quality encode NAME COLORS DITHER sixel_encode of picture NAME, from the
//                                           array in memory, on standard output
// The pictures are 320 x 240, a whole number of sixel bands and of 8 x 8 cells.
#include <png.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "ext/PictureExt.hpp"
#include "platform/colors/Colors.hpp"
#include "platform/imagefiles/ImageFile.hpp"

namespace {

constexpr std::size_t rows = 240, cols = 320;
constexpr const char* names[] = {"gradient", "noise", "lines", "translucent"};

std::uint8_t channel(double v) { return static_cast<std::uint8_t>(std::lround(std::fmin(255.0, std::fmax(0.0, v)))); }

// A smooth picture with fine random grain, as a photograph has.
colors::Array<colors::RGB8, 2> noise() {
  colors::Array<colors::RGB8, 2> img({rows, cols});
  std::uint32_t state = 12345;
  auto grain = [&state] {
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 24) / 255.0 * 40.0 - 20.0;
  };
  for (std::size_t r = 0; r < rows; ++r)
    for (std::size_t c = 0; c < cols; ++c) {
      const double x = static_cast<double>(c) / cols, y = static_cast<double>(r) / rows;
      img(r, c) = colors::RGB8(channel(128 + 90 * std::sin(6 * x + 2 * y) + grain()),
                               channel(110 + 80 * std::cos(5 * y - 3 * x) + grain()),
                               channel(90 + 70 * std::sin(9 * x * y + 1) + grain()));
    }
  return img;
}

colors::Array<colors::RGB8, 2> gradient() {
  colors::Array<colors::RGB8, 2> img({rows, cols});
  for (std::size_t r = 0; r < rows; ++r)
    for (std::size_t c = 0; c < cols; ++c)
      img(r, c) = colors::RGB8(channel(255.0 * c / (cols - 1)), channel(255.0 * r / (rows - 1)),
                               channel(255.0 - 127.0 * (c + r) / (cols + rows - 2)));
  return img;
}

// One-pixel lines in six colors on white: across, down and slanting.
colors::Array<colors::RGB8, 2> lines() {
  colors::Array<colors::RGB8, 2> img({rows, cols}, colors::RGB8(255, 255, 255));
  const colors::RGB8 ink[] = {{200, 0, 0}, {0, 140, 0}, {0, 0, 220}, {0, 0, 0}, {230, 150, 0}, {120, 0, 160}};
  for (std::size_t k = 0; k < 6; ++k) {
    for (std::size_t c = 0; c < cols; ++c) img(10 + 37 * k, c) = ink[k];
    for (std::size_t r = 0; r < rows; ++r) img(r, 13 + 51 * k) = ink[(k + 3) % 6];
    for (std::size_t r = 0; r < rows; ++r) img(r, (r * (k + 1) / 2 + 17 * k) % cols) = ink[(k + 1) % 6];
  }
  return img;
}

// A translucent picture, as an overlay or an icon is: a flat disc and a flat
// square at 55% and 40% opacity, overlapping, over a color wash whose
// opacity rises from nothing on the left to half on the right.
colors::Array<colors::RGBA8, 2> translucent() {
  colors::Array<colors::RGBA8, 2> img({rows, cols});
  for (std::size_t r = 0; r < rows; ++r)
    for (std::size_t c = 0; c < cols; ++c) {
      const double x = static_cast<double>(c), y = static_cast<double>(r);
      colors::RGBA8 p(channel(255.0 * y / rows), 90, channel(255.0 - 255.0 * y / rows), channel(128.0 * x / cols));
      if ((x - 120) * (x - 120) + (y - 110) * (y - 110) < 80 * 80) p = colors::RGBA8(250, 140, 20, 140);
      if (x >= 170 && x < 290 && y >= 60 && y < 200) p = colors::RGBA8(30, 90, 240, 102);
      img(r, c) = p;
    }
  return img;
}

void save_rgba_png(const std::string& path, const colors::Array<colors::RGBA8, 2>& img) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(cols);
  png.height = static_cast<png_uint_32>(rows);
  png.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&png, path.c_str(), 0, img.data(), static_cast<png_int_32>(cols * 4), nullptr))
    throw std::runtime_error("cannot write " + path);
}

colors::Array<colors::RGB8, 2> over_black(const colors::Array<colors::RGBA8, 2>& img) {
  colors::Array<colors::RGB8, 2> out({rows, cols});
  for (std::size_t i = 0; i < img.size(); ++i) out.data()[i] = colors::to_rgb8(img.data()[i]);
  return out;
}

std::string encode(std::string_view name, const quillgraph::KeywordSet& options) {
  if (name == "gradient") return quillgraph::sixel_encode(gradient(), options);
  if (name == "noise") return quillgraph::sixel_encode(noise(), options);
  if (name == "lines") return quillgraph::sixel_encode(lines(), options);
  if (name == "translucent") return quillgraph::sixel_encode(translucent(), options);
  throw std::invalid_argument("no picture named " + quillgraph::quoted(name));
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::string_view job = argc > 1 ? argv[1] : "";
    if (job == "make" && argc == 3) {
      const std::string dir = argv[2];
      for (const char* name : names) {
        const std::string path = dir + "/" + name;
        if (std::string_view(name) == "translucent") {
          save_rgba_png(path + ".png", translucent());
          colors::save_png(path + ".ref.png", over_black(translucent()));
        } else {
          const auto img = name == std::string_view("gradient") ? gradient()
                           : name == std::string_view("noise")  ? noise()
                                                                : lines();
          colors::save_png(path + ".png", img);
          colors::save_png(path + ".ref.png", img);
        }
      }
    } else if (job == "encode" && argc == 5) {
      const quillgraph::KeywordSet options{{"colors", std::stoll(argv[3])}, {"dither", quillgraph::Symbol(argv[4])}};
      std::cout << encode(argv[2], options);
    } else {
      throw std::invalid_argument("usage: sixel_quality make DIR | encode NAME COLORS none|diffusion");
    }
    std::cout.flush();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sixel_quality: %s\n", e.what());
    return 1;
  }
  return 0;
}
