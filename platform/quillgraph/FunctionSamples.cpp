#include "platform/quillgraph/FunctionSamples.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/quillgraph/Canvas.hpp"

namespace quillgraph {

namespace {

// Chains kept for one pixel column: beyond that many, the inner chains of
// the column are merged, so that only a function with more gaps than this in
// one column (NaN, or not positive on a log scale) is drawn with more dots
// there than its points have. A rule of each column alone, so that runs of
// columns summarised apart give the result of one pass.
constexpr std::size_t chains_per_column = 64;

}  // namespace

FunctionSamples::FunctionSamples(const AxisMap& x, std::size_t pixels, Scale yscale) noexcept
    : x_(&x), right_edge_(static_cast<double>(pixels) - 0.5), yscale_(yscale) {}

void FunctionSamples::emit(Point p) {
  if (!out_.xs.empty() && out_.xs.back() == p.x && out_.ys.back() == p.y) return;
  out_.xs.push_back(p.x);
  out_.ys.push_back(p.y);
}

void FunctionSamples::emit_gap() {
  if (out_.xs.empty() || std::isnan(out_.ys.back())) return;
  out_.xs.push_back(0);
  out_.ys.push_back(std::numeric_limits<double>::quiet_NaN());
}

void FunctionSamples::flush_column() {
  for (std::size_t i = 0; i < chains_.size(); ++i) {
    if (i > 0 || !head_joined_) emit_gap();
    const Chain& c = chains_[i];
    emit(c.first);
    emit(c.lo);
    emit(c.hi);
    emit(c.last);
  }
  chains_.clear();
  chain_open_ = false;
}

// Chains other than the first (joined to the column before) and the last (to
// the column after) touch nothing outside the column: two of them drawn as
// one cover their rows and those between. The chain just closed joins the
// inner chain nearest to it.
void FunctionSamples::merge_last_inner_chain() {
  const Chain last = chains_.back();
  chains_.pop_back();
  std::size_t best = 1;
  double best_gap = std::numeric_limits<double>::infinity();
  for (std::size_t i = 1; i < chains_.size(); ++i) {
    const double gap = std::max(chains_[i].lo.y, last.lo.y) - std::min(chains_[i].hi.y, last.hi.y);
    if (gap < best_gap) {
      best_gap = gap;
      best = i;
    }
  }
  Chain& a = chains_[best];
  if (last.lo.y < a.lo.y) a.lo = last.lo;
  if (last.hi.y > a.hi.y) a.hi = last.hi;
  a.first = a.lo;
  a.last = a.hi;
}

bool FunctionSamples::same_column(double a, double b) const noexcept {
  if (!x_->drawable(a) || !x_->drawable(b)) return false;
  const double pa = (*x_)(a), pb = (*x_)(b);
  const auto inside = [&](double p) { return p > -0.5 && p < right_edge_; };
  return inside(pa) && inside(pb) && Canvas::dot_of(pa) == Canvas::dot_of(pb);
}

// What add(x, y) does for each point, with a short way for the common case:
// a drawable point in the column of the open chain, which it extends.
void FunctionSamples::add(const double* xs, const double* ys, std::size_t n) {
  for (std::size_t i = 0; i < n;) {
    if (region_ == Region::column && chain_open_) {
      Chain& c = chains_.back();
      for (; i < n; ++i) {
        const double x = xs[i], y = ys[i];
        if (!x_->drawable(x) || !std::isfinite(y) || (yscale_ == Scale::log10 && y <= 0)) break;
        const double px = (*x_)(x);
        if (!(px > -0.5 && px < right_edge_) || Canvas::dot_of(px) != column_) break;
        extent_.add(y, yscale_);
        c.last = {x, y};
        if (y < c.lo.y) c.lo = c.last;
        if (y > c.hi.y) c.hi = c.last;
      }
      if (i == n) return;
    }
    add(xs[i], ys[i]);
    ++i;
  }
}

void FunctionSamples::add(double x, double y) {
  extent_.add(y, yscale_);
  if (right_done_) return;  // beyond the right edge, only the first point joins the canvas
  const bool drawable = x_->drawable(x) && std::isfinite(y) && (yscale_ != Scale::log10 || y > 0);
  if (start_ == Start::none)
    start_ = !drawable ? Start::undrawable : (*x_)(x) <= -0.5 ? Start::left : Start::inside;
  if (!drawable) {
    if (region_ == Region::left) have_left_ = false;
    chain_open_ = false;
    gap_ = true;
    return;
  }
  const Point p{x, y};
  const double px = (*x_)(x);
  if (px <= -0.5) {  // left of the canvas: only the last point before it matters
    have_left_ = true;
    left_ = p;
    gap_ = false;
    return;
  }
  if (region_ == Region::left) {
    if (have_left_) {
      emit_gap();
      emit(left_);
    }
  } else if (px >= right_edge_ || Canvas::dot_of(px) != column_) {
    flush_column();
  }
  if (px >= right_edge_) {
    if (gap_) emit_gap();
    emit(p);
    region_ = Region::right;
    right_done_ = true;
    return;
  }
  const auto column = Canvas::dot_of(px);
  if (region_ == Region::left || column != column_) {
    region_ = Region::column;
    column_ = column;
    head_joined_ = !gap_;
  }
  if (!chain_open_) {
    if (chains_.size() >= chains_per_column) merge_last_inner_chain();
    chains_.push_back({p, p, p, p});
    chain_open_ = true;
  } else {
    Chain& c = chains_.back();
    c.last = p;
    if (y < c.lo.y) c.lo = p;
    if (y > c.hi.y) c.hi = p;
  }
  gap_ = false;
}

// Only the first point of `next` depends on the points before it; what it
// would have emitted here with them is emitted before next's own output, and
// from then on the state is next's.
void FunctionSamples::append(FunctionSamples&& next) {
  extent_.add(next.extent_);
  if (right_done_ || next.start_ == Start::none) return;
  if (region_ == Region::column) flush_column();
  if (next.region_ == Region::column) next.flush_column();
  if (!next.out_.xs.empty()) {
    if (next.start_ == Start::inside) {
      if (region_ == Region::left && have_left_) {
        emit_gap();
        emit(left_);
      }
      if (gap_) emit_gap();
    } else if (next.start_ == Start::undrawable) {
      emit_gap();
    }
    for (std::size_t i = 0; i < next.out_.xs.size(); ++i) {
      if (std::isnan(next.out_.ys[i]))
        emit_gap();
      else
        emit({next.out_.xs[i], next.out_.ys[i]});
    }
  }
  if (start_ == Start::none) start_ = next.start_;
  gap_ = next.gap_;
  region_ = next.region_;
  have_left_ = next.have_left_;
  left_ = next.left_;
  right_done_ = next.right_done_;
  column_ = next.column_;
  head_joined_ = next.head_joined_;
  chain_open_ = false;
}

FunctionSamples::Points FunctionSamples::finish() {
  if (region_ == Region::column) flush_column();
  return std::move(out_);
}

}  // namespace quillgraph
