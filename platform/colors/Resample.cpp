#include "platform/colors/Resample.hpp"

#include <algorithm>
#include <array>
#include <cmath>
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

// What output index i of n takes from a source axis of m pixels: pixels
// [begin, end), the first and the last with the share of them it covers
// (whole ones between), out of `total` pixels' worth. Reducing, output i
// covers exactly [i * m / n, (i + 1) * m / n); enlarging, it takes the
// nearest pixel.
struct Span {
  std::size_t begin, end;
  double first, last, total;
};
Span covered(std::size_t i, std::size_t n, std::size_t m) noexcept {
  // k * m / n without overflow: outputs are small (n < 2^32), sources need not be.
  auto whole = [&](std::size_t k) { return k * (m / n) + k * (m % n) / n; };
  auto part = [&](std::size_t k) { return static_cast<double>(k * (m % n) % n) / static_cast<double>(n); };
  if (m <= n) {
    const std::size_t at = std::min(whole(i), m - 1);
    return {at, at + 1, 1, 1, 1};
  }
  const std::size_t lo = whole(i), hi = whole(i + 1);
  const double lo_part = part(i), hi_part = part(i + 1);
  const std::size_t end = hi_part > 0 ? hi + 1 : hi;
  const double total = static_cast<double>(m) / static_cast<double>(n);
  if (end - lo == 1) return {lo, end, total, total, total};
  return {lo, end, 1 - lo_part, hi_part > 0 ? hi_part : 1, total};
}

// Output rows [first, last) of one resampling, each the average of the source
// pixels it covers, weighted by how much of each it covers.
struct Band {
  const ImageView& image;
  FrameShape f;
  std::size_t frame_start, rows, cols;
  const std::vector<Span>& col_spans;
  Array<RGB8, 2>& out;

  void run(std::size_t first, std::size_t last) const {
    std::vector<std::array<double, 3>> sums(cols);
    std::array<RGB8, run_length> run;
    const RGB8* direct = image.rgb8_data();
    for (std::size_t r = first; r < last; ++r) {
      const Span rs = covered(r, rows, f.rows);
      std::fill(sums.begin(), sums.end(), std::array<double, 3>{});
      for (std::size_t sr = rs.begin; sr < rs.end; ++sr) {
        const double row_weight = sr == rs.begin ? rs.first : sr + 1 == rs.end ? rs.last : 1;
        const std::size_t row_start = frame_start + sr * f.cols;
        for (std::size_t c = 0; c < cols; ++c) {
          const Span& cs = col_spans[c];
          // The two end pixels weighted; the whole ones between summed exactly.
          RGB8 end_pixels[2];
          const RGB8* first_pixel = direct ? direct + row_start + cs.begin : &end_pixels[0];
          const RGB8* last_pixel = direct ? direct + row_start + cs.end - 1 : &end_pixels[1];
          if (!direct) {
            image.read(row_start + cs.begin, 1, &end_pixels[0]);
            image.read(row_start + cs.end - 1, 1, &end_pixels[1]);
          }
          double ends[3] = {cs.first * first_pixel->r, cs.first * first_pixel->g, cs.first * first_pixel->b};
          if (cs.end - cs.begin > 1) {
            ends[0] += cs.last * last_pixel->r;
            ends[1] += cs.last * last_pixel->g;
            ends[2] += cs.last * last_pixel->b;
          }
          std::uint64_t whole[3] = {0, 0, 0};
          for (std::size_t x = cs.begin + 1; x + 1 < cs.end; x += run_length) {
            const std::size_t n = std::min(run_length, cs.end - 1 - x);
            const RGB8* in = direct ? direct + row_start + x : run.data();  // 8-bit RGB is read where it lies
            if (!direct) image.read(row_start + x, n, run.data());
            for (std::size_t i = 0; i < n; ++i) {
              whole[0] += in[i].r;
              whole[1] += in[i].g;
              whole[2] += in[i].b;
            }
          }
          for (int k = 0; k < 3; ++k) sums[c][k] += row_weight * (static_cast<double>(whole[k]) + ends[k]);
        }
      }
      for (std::size_t c = 0; c < cols; ++c) {
        const double area = rs.total * col_spans[c].total;
        auto avg = [&](double v) { return static_cast<std::uint8_t>(std::min(255.0, std::floor(v / area + 0.5))); };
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
  if (rows == f.rows && cols == f.cols) {  // the frame as it is
    image.read(frame * f.rows * f.cols, rows * cols, out.data());
    return out;
  }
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
