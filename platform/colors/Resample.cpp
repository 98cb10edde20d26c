#include "platform/colors/Resample.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace colors {

namespace {

// Source pixels are read in runs of at most this many.
constexpr std::size_t run_length = 1024;

// Output index i of n covers source [first(i), first(i + 1)) of m, at least one pixel.
struct Span {
  std::size_t begin, end;
};
Span covered(std::size_t i, std::size_t n, std::size_t m) noexcept {
  // i * m / n without overflow: outputs are small (n < 2^32), sources need not be.
  auto scaled = [&](std::size_t k) { return k * (m / n) + k * (m % n) / n; };
  const std::size_t lo = scaled(i);
  std::size_t hi = scaled(i + 1);
  if (hi <= lo) hi = lo + 1;
  return {lo, std::min(hi, m)};
}

}  // namespace

FrameShape frame_shape(const ImageView& image) {
  const auto s = image.shape();
  switch (s.size()) {
    case 1: return {1, 1, s[0]};
    case 2: return {1, s[0], s[1]};
    case 3: return {s[0], s[1], s[2]};
    default:
      throw std::invalid_argument("an image has 1, 2 or 3 dimensions (a strip, rows x columns, or frames), got " +
                                  std::to_string(s.size()) + " (" + detail::shape_text(s.data(), s.size()) + ")");
  }
}

Array<RGB8, 2> resample(const ImageView& image, std::size_t frame, std::size_t rows, std::size_t cols) {
  const FrameShape f = frame_shape(image);
  if (frame >= f.frames || f.rows == 0 || f.cols == 0)
    throw std::invalid_argument("resample: frame " + std::to_string(frame) + " of an image of " +
                                std::to_string(f.frames) + " frames of " + std::to_string(f.rows) + " x " +
                                std::to_string(f.cols) + " pixels does not exist");
  constexpr std::size_t max_side = std::size_t{1} << 20;
  if (rows == 0 || cols == 0 || rows > max_side || cols > max_side)
    throw std::invalid_argument("resample: an output of " + std::to_string(rows) + " x " + std::to_string(cols) +
                                " pixels is not possible (1 to 1048576 a side)");
  Array<RGB8, 2> out({rows, cols});
  const std::size_t frame_start = frame * f.rows * f.cols;
  std::vector<Span> col_spans(cols);
  for (std::size_t c = 0; c < cols; ++c) col_spans[c] = covered(c, cols, f.cols);

  std::vector<std::array<std::uint64_t, 3>> sums(cols);
  std::array<RGB8, run_length> run;
  for (std::size_t r = 0; r < rows; ++r) {
    const Span rs = covered(r, rows, f.rows);
    std::fill(sums.begin(), sums.end(), std::array<std::uint64_t, 3>{});
    for (std::size_t sr = rs.begin; sr < rs.end; ++sr) {
      const std::size_t row_start = frame_start + sr * f.cols;
      for (std::size_t c = 0; c < cols; ++c) {
        auto& sum = sums[c];
        for (std::size_t x = col_spans[c].begin; x < col_spans[c].end; x += run_length) {
          const std::size_t n = std::min(run_length, col_spans[c].end - x);
          image.read(row_start + x, n, run.data());
          for (std::size_t i = 0; i < n; ++i) {
            sum[0] += run[i].r;
            sum[1] += run[i].g;
            sum[2] += run[i].b;
          }
        }
      }
    }
    const std::uint64_t area_rows = rs.end - rs.begin;
    for (std::size_t c = 0; c < cols; ++c) {
      const std::uint64_t area = area_rows * (col_spans[c].end - col_spans[c].begin);
      auto avg = [&](std::uint64_t s) { return static_cast<std::uint8_t>((s + area / 2) / area); };
      out(r, c) = RGB8(avg(sums[c][0]), avg(sums[c][1]), avg(sums[c][2]));
    }
  }
  return out;
}

}  // namespace colors
