/*
 * Turns a symbol into a width, accepting `auto` alone and leaving the column count at 0.
 */
#include "platform/quillgraph/PlotWidth.hpp"

#include <stdexcept>

#include "platform/quillgraph/Text.hpp"

namespace quillgraph {

PlotWidth::PlotWidth(const Symbol& s) : fit_(true) {
  if (s.name() != "auto")
    throw std::invalid_argument("a width is a number of columns or :auto, got :" + printable(s.name()));
}

}  // namespace quillgraph
