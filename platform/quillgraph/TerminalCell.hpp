// What the host knows of the terminal's character cell, in pixels. The slot
// (TerminalHook.hpp) answers "unknown" until a library that can ask the
// terminal fills it.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/colors/ImageView.hpp"
#include "platform/colors/KindNames.hpp"

namespace quillgraph {

struct TerminalSpecs {
  bool size_known = false;
  std::optional<std::int64_t> char_h, char_w;

  friend bool operator==(const TerminalSpecs&, const TerminalSpecs&) = default;
};

// The cell size for showing `image`, from the installed hook.
TerminalSpecs terminal_specs_for(const colors::ImageView& image);

}  // namespace quillgraph
