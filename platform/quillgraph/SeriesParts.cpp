// A series of many points drawn on several threads: each draws a run of
// consecutive points, the first on the canvas itself and the others on blank
// layers of their own, which are then merged into it in order. A run of a
// line starts from the last point of the run before, so that no segment is
// lost. Dots land by their place alone (dash patterns count positions on the
// canvas, not along the line), so the canvas is the one a single run draws.
#include <algorithm>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/quillgraph/Processors.hpp"
#include "platform/quillgraph/SeriesDrawing.hpp"

namespace quillgraph {

namespace {

// Below this many points a run does not pay for its thread and layer.
constexpr std::size_t points_a_part = std::size_t{1} << 16;

}  // namespace

std::size_t SeriesDrawing::parts_for(std::size_t n) const noexcept {
  // A layer is merged cell by cell: a run should take several points a cell.
  const std::size_t cells = canvas_.columns() * canvas_.rows();
  const std::size_t part = std::max(points_a_part, cells * 4);
  return std::clamp<std::size_t>(n / part, 1, usable_processors());
}

void SeriesDrawing::add_in_parts(std::size_t n, const PointFeed& feed, std::size_t parts) {
  parts = std::clamp<std::size_t>(parts, 1, std::max<std::size_t>(n, 1));
  if (parts == 1) {
    feed(0, n, [&](const double* xs, const double* ys, std::size_t m) { add(xs, ys, m); });
    return;
  }
  std::vector<std::size_t> bounds;
  for (std::size_t k = 0; k <= parts; ++k) bounds.push_back(n / parts * k + n % parts * k / parts);
  const bool keep_left_out = line_ && style_.pattern != LinePattern::solid && !is_explicit(style_.pattern);
  // Part k > 0 onto `target`, from the last point of the part before. (The
  // sinks are held by reference: a helper thread allocates nothing while it
  // draws.)
  auto draw_part = [&](Canvas& target, std::size_t k) {
    if (!line_) {
      struct Dots {
        Canvas& target;
        const SeriesDrawing& drawing;
      } dots{target, *this};
      feed(bounds[k], bounds[k + 1], [&dots](const double* xs, const double* ys, std::size_t m) {
        add_points(dots.target, dots.drawing.map_, dots.drawing.style_, xs, ys, m);
      });
      return;
    }
    struct Line {
      LineDrawer drawer;
      bool first = true;
    } line{LineDrawer(target, map_, style_.color, style_.pattern)};
    feed(bounds[k] - 1, bounds[k + 1], [&line](const double* xs, const double* ys, std::size_t m) {
      if (m == 0) return;
      if (line.first) {
        line.first = false;
        line.drawer.continue_from(xs[0], ys[0]);
        ++xs, ++ys, --m;
      }
      line.drawer.add(xs, ys, m);
    });
  };
  // The layers are made here, before the threads start.
  std::vector<Owned<Canvas>> layers(parts);
  std::vector<char> failed(parts, 0);
  for (std::size_t k = 1; k < parts; ++k) {
    try {
      layers[k] = canvas_.blank(canvas_.columns(), canvas_.rows());
      if (keep_left_out) layers[k]->keep_left_out_dots();
    } catch (const std::bad_alloc&) {
      layers[k].reset();
      failed[k] = 1;
    }
  }
  auto work = [&](std::size_t k) {
    try {
      draw_part(*layers[k], k);
    } catch (...) {
      failed[k] = 1;
    }
  };
  {
    std::vector<std::jthread> helpers;
    helpers.reserve(parts - 1);
    std::size_t started = 1;
    try {
      for (; started < parts; ++started)
        if (!failed[started]) helpers.emplace_back(work, started);
    } catch (const std::system_error&) {  // no more threads to be had: the rest are drawn here
    }
    feed(bounds[0], bounds[1], [&](const double* xs, const double* ys, std::size_t m) { add(xs, ys, m); });
    if (line_) line_->finish();
    for (std::size_t k = started; k < parts; ++k)
      if (!failed[k]) draw_part(*layers[k], k);
  }
  // A part whose layer could not be had (memory) is drawn on the canvas
  // itself, now that no other thread draws there; so is one that failed,
  // which then fails here.
  for (std::size_t k = 1; k < parts; ++k) {
    if (failed[k])
      draw_part(canvas_, k);
    else if (layers[k])
      canvas_.merge_series(*layers[k], style_.color);
  }
}

}  // namespace quillgraph
