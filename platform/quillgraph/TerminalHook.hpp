// What the host knows of the terminal's character cell, in pixels. The slot
// answers "unknown" until a library that can ask the terminal fills it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/colors/ImageView.hpp"
#include "platform/colors/KindNames.hpp"

namespace quillgraph {

struct TerminalSpecs {
  bool size_known = false;
  std::optional<std::int64_t> char_h, char_w;

  friend bool operator==(const TerminalSpecs&, const TerminalSpecs&) = default;
};

// The hook sees the image through a view, never a copy; the view is valid
// only during the call.
using TerminalSpecsHook = std::function<TerminalSpecs(const colors::ImageView& image)>;

// Installs the hook the host asks when it sizes an image; an empty hook
// restores "unknown". Safe to call from any thread.
void set_terminal_specs_hook(TerminalSpecsHook hook);

// The cell size for showing `image`, from the installed hook.
TerminalSpecs terminal_specs_for(const colors::ImageView& image);

}  // namespace quillgraph
