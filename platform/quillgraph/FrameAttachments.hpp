// The attachments of a plot frame (PlotFrame.hpp): the bars of a bar plot,
// kept so that more can be added, and how a plot is drawn again, not
// resampled, to fit other columns. Both are null unless set.
#pragma once

#include <memory>

#include "platform/quillgraph/PlotFrame.hpp"

namespace quillgraph::detail {

struct AttachmentsAccess {
  static std::shared_ptr<const BarSource> bar_source(const PlotFrame& frame);
  static void set_bar_source(PlotFrame& frame, std::shared_ptr<const BarSource> source);
  static std::shared_ptr<const WidthRedraw> width_redraw(const PlotFrame& frame);
  static void set_width_redraw(PlotFrame& frame, std::shared_ptr<const WidthRedraw> redraw);
};

inline std::shared_ptr<const BarSource> bar_source(const PlotFrame& frame) {
  return AttachmentsAccess::bar_source(frame);
}
inline void set_bar_source(PlotFrame& frame, std::shared_ptr<const BarSource> source) {
  AttachmentsAccess::set_bar_source(frame, std::move(source));
}
inline std::shared_ptr<const WidthRedraw> width_redraw(const PlotFrame& frame) {
  return AttachmentsAccess::width_redraw(frame);
}
inline void set_width_redraw(PlotFrame& frame, std::shared_ptr<const WidthRedraw> redraw) {
  AttachmentsAccess::set_width_redraw(frame, std::move(redraw));
}

}  // namespace quillgraph::detail
