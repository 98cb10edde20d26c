// The whole-process side of the image benchmarks, one job per run:
//   image_show make FILE SIZE      writes a SIZE x SIZE picture as a PNG file
//   image_show text FILE COLUMNS   the file as an image plot COLUMNS wide, in color
//   image_show sixel FILE WIDTH [DITHER]
//                                  the file as sixel graphics WIDTH pixels wide,
//                                  with the default options or the dithering given
#include <charconv>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>

#include "examples/Mandelbrot.hpp"
#include "ext/PictureExt.hpp"
#include "platform/colors/Colors.hpp"
#include "platform/imagefiles/ImageFile.hpp"

namespace {

std::size_t number(std::string_view text) {
  std::size_t n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || n == 0 || n > 65536)
    throw std::invalid_argument("not a size from 1 to 65536: " + quillgraph::quoted(text));
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  try {
    if (argc != 4 && !(argc == 5 && std::string_view(argv[1]) == "sixel"))
      throw std::invalid_argument("usage: image_show make|text|sixel FILE SIZE [DITHER]");
    const std::string_view job = argv[1];
    const std::string file = argv[2];
    const std::size_t size = number(argv[3]);
    if (job == "make") {
      colors::save_png(file, examples::mandelbrot(size, size));
    } else if (job == "text") {
      const auto img = colors::load_image(file);
      const auto plot = quillgraph::imageplot(img, {{"width", static_cast<std::int64_t>(size)}});
      // In color as on a terminal, though the output is piped.
      quillgraph::set_color_policy(quillgraph::ColorPolicy::always);
      std::cout << plot << '\n';
    } else if (job == "sixel") {
      const auto img = colors::load_image(file);
      quillgraph::KeywordSet options{{"width", static_cast<std::int64_t>(size)}};
      if (argc == 5) options = merge(options, quillgraph::KeywordSet{{"dither", quillgraph::Symbol(argv[4])}});
      std::cout << quillgraph::sixel_encode(img, options);
    } else {
      throw std::invalid_argument("unknown job " + quillgraph::quoted(job) + " (make, text or sixel)");
    }
    std::cout.flush();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "image_show: %s\n", e.what());
    return 1;
  }
  return 0;
}
