// An N-dimensional array, row-major: the last index varies fastest. Images
// are arrays of colors: 1-D a strip, 2-D {rows, cols}, 3-D {frames, rows, cols}.
//
//   colors::Array<colors::RGB8, 2> img({480, 640});
//   img(10, 20) = colors::RGB8(255, 0, 0);   // row 10, column 20
#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace colors {

namespace detail {
// The number of elements of `shape`; a length_error when it overflows or
// exceeds what a vector of `element_size` bytes can hold.
std::size_t checked_count(const std::size_t* shape, std::size_t rank, std::size_t element_size);
std::string shape_text(const std::size_t* shape, std::size_t rank);
}  // namespace detail

template <class T, std::size_t N>
requires(N >= 1) class Array {
 public:
  using value_type = T;
  using shape_type = std::array<std::size_t, N>;
  static constexpr std::size_t rank = N;

  Array() = default;  // empty: every extent 0
  explicit Array(const shape_type& shape, const T& fill = T{})
      : shape_(shape), data_(detail::checked_count(shape.data(), N, sizeof(T)), fill) {}
  Array(const shape_type& shape, std::vector<T> data) : shape_(shape), data_(std::move(data)) {
    const std::size_t n = detail::checked_count(shape.data(), N, sizeof(T));
    if (data_.size() != n)
      throw std::invalid_argument("colors::Array: a shape of " + detail::shape_text(shape.data(), N) + " holds " +
                                  std::to_string(n) + " elements, got " + std::to_string(data_.size()));
  }

  shape_type shape() const noexcept { return shape_; }
  std::size_t extent(std::size_t dim) const { return shape_.at(dim); }
  std::size_t size() const noexcept { return data_.size(); }
  bool empty() const noexcept { return data_.empty(); }

  T* data() noexcept { return data_.data(); }
  const T* data() const noexcept { return data_.data(); }
  auto begin() noexcept { return data_.begin(); }
  auto end() noexcept { return data_.end(); }
  auto begin() const noexcept { return data_.begin(); }
  auto end() const noexcept { return data_.end(); }

  // Element access by N indices; unchecked, like a vector's [].
  template <class... I>
  requires(sizeof...(I) == N && (std::convertible_to<I, std::size_t> && ...)) T& operator()(I... index) noexcept {
    return data_[offset({static_cast<std::size_t>(index)...})];
  }
  template <class... I>
  requires(sizeof...(I) == N && (std::convertible_to<I, std::size_t> && ...)) const T& operator()(
      I... index) const noexcept {
    return data_[offset({static_cast<std::size_t>(index)...})];
  }

  // Element access that throws std::out_of_range for an index outside the shape.
  T& at(const shape_type& index) { return data_[checked_offset(index)]; }
  const T& at(const shape_type& index) const { return data_[checked_offset(index)]; }

  friend bool operator==(const Array&, const Array&) = default;

 private:
  std::size_t offset(const shape_type& index) const noexcept {
    std::size_t at = 0;
    for (std::size_t d = 0; d < N; ++d) at = at * shape_[d] + index[d];
    return at;
  }
  std::size_t checked_offset(const shape_type& index) const {
    for (std::size_t d = 0; d < N; ++d)
      if (index[d] >= shape_[d])
        throw std::out_of_range("colors::Array: index " + detail::shape_text(index.data(), N) +
                                " is outside the shape " + detail::shape_text(shape_.data(), N));
    return offset(index);
  }

  shape_type shape_{};
  std::vector<T> data_;
};

}  // namespace colors
