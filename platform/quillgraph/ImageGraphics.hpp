// The graphics area of an image plot: an array of colors shown as character
// cells, two pixels to a cell (see colors/HalfBlocks.hpp). A 1-D array is one
// row, a 2-D array {rows, cols} one picture, a 3-D array {frames, rows, cols}
// its frames one below the other.
//
//   colors::Array<colors::RGB8, 2> img = colors::load_image("photo.png");
//   Plot plot(ImageGraphics(img), {{"title", "photo"}, {"width", 60}});
//
// ImageGraphics only looks at the image until a Plot is built from it: the
// plot scales the image to its width while reading it and keeps the cells,
// not the image. The image must live until then, so a temporary image is
// refused at compile time.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "contract/KindName.hpp"
#include "contract/LogCall.hpp"
#include "platform/colors/Array.hpp"
#include "platform/colors/ImageView.hpp"
#include "platform/colors/KindNames.hpp"
#include "platform/quillgraph/Graphics.hpp"

namespace quillgraph {

// What ImageGraphics shows: an Array of colors of any rank (1 to 3 are
// shown, others refused when the graphics is made), or a contiguous
// sequence of colors as one row.
template <class I>
concept color_image = requires(const I& image) {
  colors::ImageView(image);
};

// The cell size in pixels of the terminal an image is sized for; 1 x 2 when
// unknown, the shape of most terminal fonts.
struct CellShape {
  std::size_t width = 1, height = 2;
};

class ImageGraphics final : public Graphics {
 public:
  template <color_image I>
  explicit ImageGraphics(const I& image)
      : ImageGraphics((log_call("ImageGraphics", image), colors::ImageView(image))) {}
  template <color_image I>
  explicit ImageGraphics(const I&&) = delete;  // the image would be gone before the plot reads it

  // From a view; the image must outlive this graphics or the plot built from
  // it, whichever comes first. An empty image, or one of rank other than 1,
  // 2 or 3, is std::invalid_argument.
  explicit ImageGraphics(colors::ImageView image);

  // The image scaled while reading to `width` columns, keeping its aspect on
  // a terminal of `cell`-shaped cells; the rows grow as the aspect needs, up
  // to `max_rows` (then the width shrinks to keep the aspect). The result
  // holds cells only. A graphics that holds cells already comes back as it is.
  ImageGraphics fitted(std::size_t width, std::size_t max_rows, CellShape cell) const;

  // A fitted graphics scaled down to `width` columns, its rows in proportion
  // (a grid column's share, say); one no wider than that comes back as it is.
  ImageGraphics narrowed(std::size_t width) const;

  // The image, until the graphics has been fitted.
  const colors::ImageView* image() const noexcept { return image_ ? &*image_ : nullptr; }

  Owned<Graphics> clone_graphics() const override;
  std::size_t columns() const noexcept override { return columns_; }
  std::size_t rows() const noexcept override { return rows_; }
  void render_row(std::size_t row, ColorDepth depth, std::string& out) const override;

 private:
  ImageGraphics() = default;

  std::optional<colors::ImageView> image_;
  std::size_t columns_ = 0, rows_ = 0;
  std::size_t frame_rows_ = 0;             // text rows of one frame; a blank row follows each but the last
  colors::Array<colors::RGB8, 2> pixels_;  // two pixel rows per text row
};

QUILLGRAPH_KIND_NAME(ImageGraphics, "ImageGraphics");

}  // namespace quillgraph
