// A non-owning view of an image of any color kind and any number of
// dimensions: its shape, and its pixels read out as 8-bit RGB in runs. The
// image must outlive the view.
//
//   colors::ImageView view(img);
//   view.shape();                  // {rows, cols} for a 2-D image
//   view.read(first, n, buffer);   // n pixels from flat index `first`
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/colors/Array.hpp"
#include "platform/colors/Colorant.hpp"

namespace colors {

// A contiguous sequence of colors, shown as a 1-D image.
template <class R>
concept color_sequence = std::ranges::contiguous_range<const R&> && std::ranges::sized_range<const R&> &&
    displayable<std::ranges::range_value_t<const R&>>;

class ImageView {
 public:
  template <displayable C, std::size_t N>
  explicit ImageView(const Array<C, N>& image) : data_(image.data()), read_(&read_as<C>), rgb8_(std::same_as<C, RGB8>) {
    const auto s = image.shape();
    shape_.assign(s.begin(), s.end());
    size_ = image.size();
  }

  template <color_sequence R>
  requires(!requires { R::rank; }) explicit ImageView(const R& strip)
      : data_(std::ranges::data(strip)),
        shape_{std::ranges::size(strip)},
        size_(std::ranges::size(strip)),
        read_(&read_as<std::ranges::range_value_t<const R&>>),
        rgb8_(std::same_as<std::ranges::range_value_t<const R&>, RGB8>) {}

  std::span<const std::size_t> shape() const noexcept { return shape_; }
  std::size_t rank() const noexcept { return shape_.size(); }
  std::size_t size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }

  // Writes pixels [first, first + count) to `out` as 8-bit RGB. The range
  // must lie inside the image.
  void read(std::size_t first, std::size_t count, RGB8* out) const noexcept { read_(data_, first, count, out); }

  // The pixels themselves when they are 8-bit RGB already, else null.
  const RGB8* rgb8_data() const noexcept { return rgb8_ ? static_cast<const RGB8*>(data_) : nullptr; }

 private:
  template <class C>
  static void read_as(const void* data, std::size_t first, std::size_t count, RGB8* out) noexcept {
    const C* in = static_cast<const C*>(data) + first;
    for (std::size_t i = 0; i < count; ++i) out[i] = to_rgb8(in[i]);
  }

  const void* data_;
  std::vector<std::size_t> shape_;
  std::size_t size_ = 0;
  void (*read_)(const void*, std::size_t, std::size_t, RGB8*) noexcept;
  bool rgb8_;
};

}  // namespace colors
