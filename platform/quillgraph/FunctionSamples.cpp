#include "platform/quillgraph/FunctionSamples.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/quillgraph/Canvas.hpp"

namespace quillgraph {

namespace {

// Chains of one column beyond this are merged two by two, the closest first:
// only a function with more gaps than this within one pixel column is drawn
// with more dots than its points have.
constexpr std::size_t max_chains = 16;

}  // namespace

FunctionSamples::FunctionSamples(const AxisMap& x, std::size_t pixels, Scale yscale) noexcept
    : x_(x), right_edge_(static_cast<double>(pixels) - 0.5), yscale_(yscale) {}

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
// one cover their rows and those between.
void FunctionSamples::merge_closest_inner_chains() {
  std::size_t best = 1;
  double best_gap = std::numeric_limits<double>::infinity();
  for (std::size_t i = 1; i + 1 < chains_.size(); ++i)
    for (std::size_t j = i + 1; j < chains_.size(); ++j) {
      const double gap = std::max(chains_[i].lo.y, chains_[j].lo.y) - std::min(chains_[i].hi.y, chains_[j].hi.y);
      if (gap < best_gap) {
        best_gap = gap;
        best = i * chains_.size() + j;
      }
    }
  const std::size_t i = best / chains_.size(), j = best % chains_.size();
  Chain& a = chains_[i];
  const Chain& b = chains_[j];
  if (b.lo.y < a.lo.y) a.lo = b.lo;
  if (b.hi.y > a.hi.y) a.hi = b.hi;
  a.first = a.lo;
  a.last = a.hi;
  chains_.erase(chains_.begin() + static_cast<std::ptrdiff_t>(j));
}

void FunctionSamples::add(double x, double y) {
  extent_.add(y, yscale_);
  if (right_done_) return;  // beyond the right edge, only the first point joins the canvas
  const bool drawable = x_.drawable(x) && std::isfinite(y) && (yscale_ != Scale::log10 || y > 0);
  if (!drawable) {
    if (region_ == Region::left) have_left_ = false;
    chain_open_ = false;
    gap_ = true;
    return;
  }
  const Point p{x, y};
  const double px = x_(x);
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
    if (chains_.size() >= max_chains) merge_closest_inner_chains();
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

FunctionSamples::Points FunctionSamples::finish() {
  if (region_ == Region::column) flush_column();
  return std::move(out_);
}

}  // namespace quillgraph
