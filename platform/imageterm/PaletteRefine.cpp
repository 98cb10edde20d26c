/*
 * Runs a few rounds of k-means over a palette. The pixels are first folded into at most 32768
 * weighted cells, so the cost of a round depends on the variety of colors and not on the picture's
 * size. Each round indexes the current entries, adds every cell to the sums of its nearest entry
 * and moves the entries to the resulting means; rounding to bytes waits until the end.
 */
#include "platform/imageterm/PaletteRefine.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace imageterm::detail {

namespace {

constexpr int rounds = 3;

// The pixels gathered into cells of 5 bits a channel, each cell with the
// exact sums of its colors: their mean stands for them at full precision.
struct Cell {
  double r = 0, g = 0, b = 0, weight = 0;
};

std::vector<Cell> color_cells(const std::uint8_t* rgb, std::size_t count) {
  struct Sums {
    std::uint64_t r = 0, g = 0, b = 0, n = 0;
  };
  std::vector<Sums> sums(std::size_t{1} << 15);
  for (std::size_t i = 0; i < count; ++i, rgb += 3) {
    // The top 5 bits of each channel make a 15-bit index: red 255, green 0, blue 8 give 31 << 10 |
    // 0 << 5 | 1 = 31745.
    Sums& s = sums[(std::size_t{rgb[0]} >> 3) << 10 | (std::size_t{rgb[1]} >> 3) << 5 | std::size_t{rgb[2]} >> 3];
    s.r += rgb[0];
    s.g += rgb[1];
    s.b += rgb[2];
    ++s.n;
  }
  std::vector<Cell> cells;
  for (const Sums& s : sums)
    if (s.n) {
      const auto n = static_cast<double>(s.n);
      cells.push_back({static_cast<double>(s.r) / n, static_cast<double>(s.g) / n, static_cast<double>(s.b) / n, n});
    }
  return cells;
}

// The entry nearest to a color: the entries sorted by red, searched outwards
// from the color's red until red alone is farther than the best found.
class NearestEntry {
 public:
  // sorted_ holds copies in order of red, and order_ maps a sorted position back to the palette
  // index that the caller needs.
  explicit NearestEntry(const std::vector<Cell>& entries) : order_(entries.size()) {
    for (std::size_t k = 0; k < order_.size(); ++k) order_[k] = k;
    std::sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) { return entries[a].r < entries[b].r; });
    for (std::size_t k : order_) sorted_.push_back(entries[k]);
  }
  std::size_t operator()(const Cell& c) const {
    const auto start = static_cast<std::size_t>(
        std::lower_bound(sorted_.begin(), sorted_.end(), c.r, [](const Cell& e, double r) { return e.r < r; }) -
        sorted_.begin());
    double best = std::numeric_limits<double>::infinity();
    std::size_t nearest = 0;
    // Returns false when red alone is already as far as the best match. Entries further along
    // differ in red at least as much, so the walk that way can end: with a best squared distance
    // of 25, a red difference of 5 stops it.
    auto visit = [&](std::size_t i) {
      const double dr = c.r - sorted_[i].r;
      if (dr * dr >= best) return false;
      const double dg = c.g - sorted_[i].g, db = c.b - sorted_[i].b;
      const double d = dr * dr + dg * dg + db * db;
      if (d < best) {
        best = d;
        nearest = i;
      }
      return true;
    };
    // Walks up from the first entry whose red is not below the color's, then down from the one
    // before it. The second walk keeps the best found by the first and so stops sooner.
    for (std::size_t i = start; i < sorted_.size() && visit(i); ++i) {
    }
    for (std::size_t i = start; i > 0 && visit(i - 1); --i) {
    }
    return order_[nearest];
  }

 private:
  std::vector<std::size_t> order_;
  std::vector<Cell> sorted_;
};

}  // namespace

void refine_palette(const std::uint8_t* rgb, std::size_t count, std::uint8_t* palette, int colors) {
  // Without entries the search would have nothing to return, and a negative count must not reach
  // the cast to size_t.
  if (colors <= 0 || count == 0) return;
  const std::vector<Cell> cells = color_cells(rgb, count);
  const auto n = static_cast<std::size_t>(colors);
  std::vector<Cell> entries(n), means(n);
  // Adding 0.0 makes each byte a double, since braces do not allow the narrowing from an integer.
  for (std::size_t k = 0; k < n; ++k)
    entries[k] = {palette[3 * k] + 0.0, palette[3 * k + 1] + 0.0, palette[3 * k + 2] + 0.0, 0};
  for (int round = 0; round < rounds; ++round) {
    means.assign(n, Cell{});
    const NearestEntry nearest(entries);
    for (const Cell& c : cells) {
      Cell& m = means[nearest(c)];
      // Mean times weight restores the cell's color sum, so a cell of 1000 pixels pulls 1000 times
      // as hard as one of a single pixel.
      m.r += c.r * c.weight;
      m.g += c.g * c.weight;
      m.b += c.b * c.weight;
      m.weight += c.weight;
    }
    // Testing the weight also avoids a division by zero for an entry that gathered no cell.
    for (std::size_t k = 0; k < n; ++k)
      if (means[k].weight > 0)
        entries[k] = {means[k].r / means[k].weight, means[k].g / means[k].weight, means[k].b / means[k].weight, 0};
  }
  auto byte = [](double v) { return static_cast<std::uint8_t>(std::lround(std::fmin(255.0, std::fmax(0.0, v)))); };
  for (std::size_t k = 0; k < n; ++k) {
    palette[3 * k] = byte(entries[k].r);
    palette[3 * k + 1] = byte(entries[k].g);
    palette[3 * k + 2] = byte(entries[k].b);
  }
}

}  // namespace imageterm::detail
