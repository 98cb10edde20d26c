/*
 * Scales an image to the terminal and writes it to standard output, as sixel data or as half-block
 * text cells. Options are read first, then the terminal is measured, and one of two writers fits
 * the picture to that size and sends it frame by frame. Both writers share the same fitting rule
 * and the same limits on columns and rows, counted in pixels for sixel and in half cells for text.
 */
#include "platform/imageterm/Imshow.hpp"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "contract/Printable.hpp"
#include "contract/Options.hpp"
#include "platform/colors/ColorPolicy.hpp"
#include "platform/colors/HalfBlocks.hpp"
#include "platform/colors/Resample.hpp"
#include "platform/imageterm/SixelEncode.hpp"

namespace imageterm {

namespace {

constexpr std::size_t max_columns = 4096;

// The terminal on standard output: its size in cells and, when it says,
// the pixel size of one cell. 80 x 24 cells of 10 x 20 pixels otherwise.
struct TerminalSize {
  std::size_t columns = 80, rows = 24, cell_width = 10, cell_height = 20;
};

TerminalSize terminal_size() {
  TerminalSize t;
  winsize ws{};
  // This fails when standard output is not a terminal, and a size of zero counts as unknown;
  // COLUMNS is consulted in both cases.
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    t.columns = ws.ws_col;
    t.rows = ws.ws_row;
    // A terminal may leave the pixel fields at 0. Asking for at least one pixel a cell keeps the
    // divisions from giving a cell size of 0.
    if (ws.ws_xpixel >= ws.ws_col && ws.ws_ypixel >= ws.ws_row) {
      t.cell_width = ws.ws_xpixel / ws.ws_col;
      t.cell_height = ws.ws_ypixel / ws.ws_row;
    }
  } else if (const char* c = std::getenv("COLUMNS")) {
    // Text that is not a number reads as 0 and is refused by the range test, which leaves the
    // default of 80.
    const long n = std::strtol(c, nullptr, 10);
    if (n > 0 && n <= static_cast<long>(max_columns)) t.columns = static_cast<std::size_t>(n);
  }
  return t;
}

// The largest size within `max_w` x `max_h` with the aspect of `w` x `h`
// (pixel units), never larger than w x h itself.
std::pair<std::size_t, std::size_t> fit(double w, double h, double max_w, double max_h) {
  // One factor for both sides keeps the aspect, and the 1.0 prevents enlarging. For 1600 x 800
  // within 800 x 460 the factors are 1, 0.5 and 0.575, so the result is 800 x 400.
  const double k = std::min({1.0, max_w / w, max_h / h});
  // Fractions are cut off so that a side stays within its bound, but the short side of a very thin
  // picture is kept at one pixel.
  const auto side = [](double v) { return v < 1 ? std::size_t{1} : static_cast<std::size_t>(v); };
  return {side(w * k), side(h * k)};
}

void show_sixel(const colors::ImageView& image, const colors::FrameShape& f, const ImshowOptions& o,
                const TerminalSize& t) {
  // A requested width can only narrow the picture: more columns than the terminal has are cut to
  // its width.
  const double max_w = static_cast<double>(std::min(o.columns ? o.columns : t.columns, t.columns) * t.cell_width);
  // One row is held back because the newline after a picture moves the cursor down. 24 rows of 20
  // pixels leave 460, and the floor of 2 leaves one row even on the smallest terminal.
  const double max_h = static_cast<double>(std::max<std::size_t>(t.rows, 2) - 1) * static_cast<double>(t.cell_height);
  // Within the window, within the encoder's limits, never larger than the image.
  const double most = std::sqrt(static_cast<double>(max_sixel_pixels) / static_cast<double>(f.cols) /
                                static_cast<double>(f.rows)) *
                      static_cast<double>(f.cols);
  // `most` is the width at which a picture of this aspect reaches max_sixel_pixels: w * w * rows /
  // cols equals the limit there. Bounding the width is enough, since fit shrinks the height by the
  // same factor.
  const auto [w, h] = fit(static_cast<double>(f.cols), static_cast<double>(f.rows),
                          std::min({max_w, static_cast<double>(max_sixel_side), most}),
                          std::min(max_h, static_cast<double>(max_sixel_side)));
  SixelOptions sixel = o.sixel;
  sixel.width = w;
  sixel.height = h;
  for (std::size_t frame = 0; frame < f.frames; ++frame) {
    // One frame at a time, each scaled while it is read.
    const std::string bytes = [&] {
      // A single frame goes to the encoder unscaled, with the target size in its options; one of
      // several is first cut out and resampled to that size.
      if (f.frames == 1) return encode_sixel(image, sixel);
      const auto pixels = colors::resample(image, frame, sixel.height, sixel.width);
      return encode_sixel(colors::ImageView(pixels), sixel);
    }();
    std::cout << bytes << '\n';
  }
  std::cout.flush();
}

void show_text(const colors::ImageView& image, const colors::FrameShape& f, const ImshowOptions& o,
               const TerminalSize& t) {
  // A one-dimensional image is a strip one cell high, however many rows the terminal has.
  const bool strip = image.rank() == 1;
  const double max_cols = static_cast<double>(std::min(o.columns ? o.columns : t.columns, t.columns));
  // Two pixels to a cell, one above the other: a cell is one pixel wide and two high.
  const double max_rows = 2.0 * static_cast<double>(std::max<std::size_t>(t.rows, 2) - 1);
  auto [cols, pixel_rows] =
      fit(static_cast<double>(f.cols), strip ? 1.0 : static_cast<double>(f.rows), max_cols, strip ? 1.0 : max_rows);
  // An odd height is rounded up to whole cells: 45 pixel rows need 23 cell rows, and the frame is
  // then resampled to 46. The row limit is even, so rounding up cannot pass it.
  const std::size_t rows = strip ? 1 : (pixel_rows + 1) / 2;
  const colors::TerminalDepth depth = colors::color_depth_for(std::cout);
  std::string line;
  for (std::size_t frame = 0; frame < f.frames; ++frame) {
    const auto pixels = colors::resample(image, frame, strip ? 1 : 2 * rows, cols);
    for (std::size_t r = 0; r < rows; ++r) {
      line.clear();
      // A strip has a single pixel row, used for both halves of its cells.
      const std::size_t top = strip ? 0 : 2 * r, bottom = strip ? 0 : 2 * r + 1;
      colors::append_half_blocks(line, &pixels(top, 0), &pixels(bottom, 0), cols, depth);
      line += '\n';
      std::cout << line;
    }
    if (frame + 1 < f.frames) std::cout << '\n';
  }
  std::cout.flush();
}

}  // namespace

namespace detail {

using quillgraph::printable;

ImshowOptions read_imshow_options(const quillgraph::KeywordSet* kw) {
  ImshowOptions o;
  if (!kw) return o;
  // `width` is taken out first, so what remains can go on to the sixel options reader.
  auto [width, rest] = quillgraph::take_options(*kw, quillgraph::option("width"));
  if (!width.is_nothing()) {
    const auto* n = width.get_if<std::int64_t>();
    if (!n) quillgraph::throw_keyword_type_error("width", "Int64", width);
    if (*n < 1 || *n > static_cast<std::int64_t>(max_columns))
      throw std::invalid_argument("option 'width' is a number of columns from 1 to " + std::to_string(max_columns) +
                                  ", got " + printable(width.repr()));
    o.columns = static_cast<std::size_t>(*n);
  }
  // Names are checked before it is known how the image will be shown, so an unknown option is an
  // error for text output too.
  for (const auto& e : rest)
    if (e.name != "colors" && e.name != "dither")
      throw quillgraph::KeywordError("imshow: unknown option '" + printable(e.name) +
                                     "' (known: width, colors, dither)");
  o.sixel = read_sixel_options(&rest, "imshow");
  return o;
}

}  // namespace detail

Shown show_image(const colors::ImageView& image, const ImshowOptions& options, bool sixel) {
  const colors::FrameShape f = colors::frame_shape(image);
  // Must come before any scaling, which divides by the rows and columns.
  if (image.empty()) throw std::invalid_argument("imshow: the image is empty");
  const TerminalSize t = terminal_size();
  // A one-dimensional image goes out as text even when sixel is asked for, so callers learn from
  // the result what was really used.
  if (sixel && image.rank() != 1) {
    show_sixel(image, f, options, t);
    return Shown::sixel;
  }
  show_text(image, f, options, t);
  return Shown::text;
}

}  // namespace imageterm
