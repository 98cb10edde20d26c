/*
 * Checks a value against a range whose two ends are both allowed, and returns it unchanged for use
 * in an expression.
 */
#include "platform/quillgraph/Bounds.hpp"

namespace quillgraph {

std::int64_t check_bounds(std::string_view what, std::int64_t value, Bounds b) {
  if (value < b.min || value > b.max)
    throw std::invalid_argument(std::string(what) + " must be from " + std::to_string(b.min) + " to " +
                                std::to_string(b.max) + ", got " + std::to_string(value));
  return value;
}

}  // namespace quillgraph
