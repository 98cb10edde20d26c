/*
 * Scales an image into a grid of colored pixels, two stacked pixels to a text row, and writes that
 * grid out one row at a time. A graphics holds either a view of the image or finished cells:
 * fitted() goes from the first to the second, and narrowed() shrinks the second. render_row()
 * reads the cells alone, so there are no rows to render before fitting. Frames start frame_rows_ +
 * 1 text rows apart, and fitting, narrowing and rendering must all agree on that spacing.
 */
#include "platform/quillgraph/ImageGraphics.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "platform/colors/HalfBlocks.hpp"
#include "platform/colors/Resample.hpp"
#include "platform/quillgraph/AnsiColor.hpp"

namespace quillgraph {

Owned<Graphics> ImageGraphics::clone_graphics() const { return std::make_unique<ImageGraphics>(*this); }

namespace {

// A count computed in double, made a size within [1, hi].
std::size_t clamp_count(double v, std::size_t hi) noexcept {
  // Written as a negation so that NaN also gives 1 and never reaches lround.
  if (!(v >= 1)) return 1;
  if (v >= static_cast<double>(hi)) return hi;
  return static_cast<std::size_t>(std::lround(v));
}

}  // namespace

ImageGraphics::ImageGraphics(colors::ImageView image) {
  colors::frame_shape(image);  // refuses ranks other than 1, 2, 3
  // fitted() divides by the frame count and by the rows and columns of a frame, so none of them
  // may be zero.
  if (image.empty())
    throw std::invalid_argument("ImageGraphics: the image is empty (shape " +
                                colors::detail::shape_text(image.shape().data(), image.rank()) + ")");
  image_ = std::move(image);
}

ImageGraphics ImageGraphics::fitted(std::size_t width, std::size_t max_rows, CellShape cell) const {
  if (!image_) return *this;
  if (width == 0 || max_rows == 0 || cell.width == 0 || cell.height == 0)
    throw std::invalid_argument("ImageGraphics: an image needs at least one column and one row to be shown in");
  const colors::FrameShape f = colors::frame_shape(*image_);
  // Frames one below the other, a blank row between two.
  if (f.frames > (max_rows + 1) / 2)
    throw std::invalid_argument("ImageGraphics: " + std::to_string(f.frames) + " frames do not fit in " +
                                std::to_string(max_rows) + " rows (each needs a row and a blank row after it)");
  // The blank rows come off first and the rest is shared equally: 3 frames in 20 rows get (20 - 2)
  // / 3 = 6 rows each. The check above keeps the result at 1 or more.
  const std::size_t rows_for_frames = (max_rows - (f.frames - 1)) / f.frames;

  // Text rows per column of the picture, so that it keeps its aspect on screen.
  const double aspect = static_cast<double>(f.rows) / static_cast<double>(f.cols) * static_cast<double>(cell.width) /
                        static_cast<double>(cell.height);
  const bool strip = image_->rank() == 1;
  std::size_t cols = width;
  // The cap of max_rows + 1 is still above rows_for_frames, so a picture that is too tall always
  // enters the branch below. With aspect 0.25, 60 columns need 15 rows; if 10 are allowed, the
  // width becomes 10 / 0.25 = 40.
  std::size_t frame_rows = strip ? 1 : clamp_count(static_cast<double>(cols) * aspect, max_rows + 1);
  if (frame_rows > rows_for_frames) {
    frame_rows = rows_for_frames;
    if (!strip) cols = clamp_count(static_cast<double>(frame_rows) / aspect, width);
  }

  ImageGraphics g;
  g.columns_ = cols;
  g.frame_rows_ = frame_rows;
  g.rows_ = f.frames * frame_rows + (f.frames - 1);
  g.pixels_ = colors::Array<colors::RGB8, 2>({2 * g.rows_, cols});
  for (std::size_t frame = 0; frame < f.frames; ++frame) {
    const std::size_t first_row = 2 * frame * (frame_rows + 1);
    // A 1-D image is resampled to one pixel row, which the loop copies into both halves of its
    // text row.
    const auto scaled = colors::resample(*image_, frame, strip ? 1 : 2 * frame_rows, cols);
    for (std::size_t r = 0; r < 2 * frame_rows; ++r)
      std::copy_n(&scaled(strip ? 0 : r, 0), cols, &g.pixels_(first_row + r, 0));
  }
  return g;
}

ImageGraphics ImageGraphics::narrowed(std::size_t width) const {
  if (image_ || width == 0 || width >= columns_) return *this;
  // Undoes rows_ = frames * frame_rows_ + (frames - 1): 20 rows with frames of 6 give 21 / 7 = 3
  // frames.
  const std::size_t frames = (rows_ + 1) / (frame_rows_ + 1);
  const std::size_t frame_rows = clamp_count(
      static_cast<double>(frame_rows_) * static_cast<double>(width) / static_cast<double>(columns_), frame_rows_);
  ImageGraphics g;
  g.columns_ = width;
  g.frame_rows_ = frame_rows;
  g.rows_ = frames * frame_rows + (frames - 1);
  g.pixels_ = colors::Array<colors::RGB8, 2>({2 * g.rows_, width});
  for (std::size_t frame = 0; frame < frames; ++frame) {
    // Each frame is copied out and resampled alone, so that colors of the next frame or the blank
    // row cannot mix into its edge.
    colors::Array<colors::RGB8, 2> source({2 * frame_rows_, columns_});
    std::copy_n(&pixels_(2 * frame * (frame_rows_ + 1), 0), source.size(), source.data());
    const auto scaled = colors::resample(colors::ImageView(source), 0, 2 * frame_rows, width);
    std::copy_n(scaled.data(), scaled.size(), &g.pixels_(2 * frame * (frame_rows + 1), 0));
  }
  return g;
}

void ImageGraphics::render_row(std::size_t row, ColorDepth depth, std::string& out) const {
  if (row >= rows_) return;
  // The row between two frames: with frames of 6 rows, rows 6 and 13. Its pixels were never filled
  // from the image, so spaces are written without reading them.
  if (row % (frame_rows_ + 1) == frame_rows_) {
    out.append(columns_, ' ');
    return;
  }
  const colors::RGB8* top = &pixels_(2 * row, 0);
  const colors::RGB8* bottom = &pixels_(2 * row + 1, 0);
  if (depth == ColorDepth::none) {
    for (std::size_t i = 0; i < columns_; ++i) out += colors::shade_of(top[i], bottom[i]);
    return;
  }
  // The host's own color sequences, as for canvas series.
  colors::append_colored_half_blocks(out, top, bottom, columns_,
                                     [depth](std::string& s, colors::RGB8 c, bool background) {
                                       append_sgr(s, Rgb{c.r, c.g, c.b}, depth,
                                                  background ? Layer::background : Layer::foreground);
                                     });
}

}  // namespace quillgraph
