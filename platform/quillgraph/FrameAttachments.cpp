/*
 * Keeps a frame's optional attachments behind one owned pointer, which stays null until the first
 * setter allocates the block. Getters read a null pointer as nothing attached, so plain frames
 * cost no allocation.
 */
#include "platform/quillgraph/FrameAttachments.hpp"

#include <utility>

namespace quillgraph::detail {

struct Attachments::Shared {
  std::shared_ptr<const BarSource> bars;
  std::shared_ptr<const WidthRedraw> redraw;
};

// The copy gets its own block but shares the const objects in it; setting an attachment on one
// frame later leaves the other unchanged.
Attachments::Attachments(const Attachments& other) : shared_(other.shared_ ? new Shared(*other.shared_) : nullptr) {}
Attachments::Attachments(Attachments&& other) noexcept : shared_(std::exchange(other.shared_, nullptr)) {}
// The by-value parameter already holds the new state, so after the swap its destructor frees the
// old block, even on self-assignment.
Attachments& Attachments::operator=(Attachments other) noexcept {
  std::swap(shared_, other.shared_);
  return *this;
}
Attachments::~Attachments() { delete shared_; }

namespace {
Attachments::Shared& shared_of(Attachments::Shared*& shared) {
  if (!shared) shared = new Attachments::Shared;
  return *shared;
}
}  // namespace

std::shared_ptr<const BarSource> AttachmentsAccess::bar_source(const PlotFrame& frame) {
  return frame.attachments_.shared_ ? frame.attachments_.shared_->bars : nullptr;
}
void AttachmentsAccess::set_bar_source(PlotFrame& frame, std::shared_ptr<const BarSource> source) {
  shared_of(frame.attachments_.shared_).bars = std::move(source);
}
std::shared_ptr<const WidthRedraw> AttachmentsAccess::width_redraw(const PlotFrame& frame) {
  return frame.attachments_.shared_ ? frame.attachments_.shared_->redraw : nullptr;
}
void AttachmentsAccess::set_width_redraw(PlotFrame& frame, std::shared_ptr<const WidthRedraw> redraw) {
  shared_of(frame.attachments_.shared_).redraw = std::move(redraw);
}

}  // namespace quillgraph::detail
