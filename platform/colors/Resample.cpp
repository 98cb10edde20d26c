#include "platform/colors/Resample.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace colors {

namespace {

// Source pixels are read in runs of at most this many.
constexpr std::size_t run_length = 1024;
constexpr std::size_t max_threads = 8;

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

// Output rows [first, last) of one resampling, each the average of the source
// pixels it covers.
struct Band {
  const ImageView& image;
  FrameShape f;
  std::size_t frame_start, rows, cols;
  const std::vector<Span>& col_spans;
  Array<RGB8, 2>& out;

  void run(std::size_t first, std::size_t last) const {
    std::vector<std::array<std::uint64_t, 3>> sums(cols);
    std::array<RGB8, run_length> run;
    const RGB8* direct = image.rgb8_data();
    for (std::size_t r = first; r < last; ++r) {
      const Span rs = covered(r, rows, f.rows);
      std::fill(sums.begin(), sums.end(), std::array<std::uint64_t, 3>{});
      for (std::size_t sr = rs.begin; sr < rs.end; ++sr) {
        const std::size_t row_start = frame_start + sr * f.cols;
        for (std::size_t c = 0; c < cols; ++c) {
          std::uint64_t r0 = 0, g0 = 0, b0 = 0;
          for (std::size_t x = col_spans[c].begin; x < col_spans[c].end; x += run_length) {
            const std::size_t n = std::min(run_length, col_spans[c].end - x);
            const RGB8* in = direct ? direct + row_start + x : run.data();  // 8-bit RGB is read where it lies
            if (!direct) image.read(row_start + x, n, run.data());
            for (std::size_t i = 0; i < n; ++i) {
              r0 += in[i].r;
              g0 += in[i].g;
              b0 += in[i].b;
            }
          }
          sums[c][0] += r0;
          sums[c][1] += g0;
          sums[c][2] += b0;
        }
      }
      const std::uint64_t area_rows = rs.end - rs.begin;
      for (std::size_t c = 0; c < cols; ++c) {
        const std::uint64_t area = area_rows * (col_spans[c].end - col_spans[c].begin);
        auto avg = [&](std::uint64_t v) { return static_cast<std::uint8_t>((v + area / 2) / area); };
        out(r, c) = RGB8(avg(sums[c][0]), avg(sums[c][1]), avg(sums[c][2]));
      }
    }
  }
};

}  // namespace

FrameShape frame_shape(const ImageView& image) {
  const auto s = image.shape();
  switch (s.size()) {
    case 1:
      return {1, 1, s[0]};
    case 2:
      return {1, s[0], s[1]};
    case 3:
      return {s[0], s[1], s[2]};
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
  std::vector<Span> col_spans(cols);
  for (std::size_t c = 0; c < cols; ++c) col_spans[c] = covered(c, cols, f.cols);
  const Band band{image, f, frame * f.rows * f.cols, rows, cols, col_spans, out};

  // Large sources are read by a few threads, each a band of output rows.
  const std::size_t source_pixels = f.rows * f.cols;
  const std::size_t threads =
      source_pixels < (std::size_t{1} << 20)
          ? 1
          : std::min<std::size_t>({std::max(1u, std::thread::hardware_concurrency()), max_threads, rows});
  if (threads == 1) {
    band.run(0, rows);
    return out;
  }
  std::vector<std::thread> workers;
  workers.reserve(threads - 1);
  for (std::size_t t = 1; t < threads; ++t)
    workers.emplace_back([&band, rows, threads, t] { band.run(rows * t / threads, rows * (t + 1) / threads); });
  band.run(0, rows / threads);
  for (auto& w : workers) w.join();
  return out;
}

}  // namespace colors
