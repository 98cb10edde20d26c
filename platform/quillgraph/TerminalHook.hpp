// The slot for what the host knows of the terminal's character cell: it
// answers "unknown" until a library that can ask the terminal fills it.
#pragma once

#include <functional>

#include "platform/colors/ImageView.hpp"
#include "platform/quillgraph/TerminalCell.hpp"

namespace quillgraph {

// The hook sees the image through a view, never a copy; the view is valid
// only during the call.
using TerminalSpecsHook = std::function<TerminalSpecs(const colors::ImageView& image)>;

// Installs the hook the host asks when it sizes an image; an empty hook
// restores "unknown". Safe to call from any thread.
void set_terminal_specs_hook(TerminalSpecsHook hook);

}  // namespace quillgraph
