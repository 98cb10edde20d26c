// The host's cell-size slot, filled by PictureExt: when an image is to be
// shown as sixel, the terminal on standard output is asked the pixel size of
// one character cell.
//
//   quillgraph::TerminalSpecs s = quillgraph::terminal_specs(img);
//   if (s.size_known) ... *s.char_h by *s.char_w pixels ...
//
// Every call asks anew; nothing is remembered. The terminal is not asked at
// all when imageterm::choose_sixel refuses the image. A multiplexer may
// report 0 by 0, which comes back as known: a caller treats a zero size as
// unknown.
#pragma once

#include <unistd.h>

#include "ext/picture/CellSizeReply.hpp"
#include "platform/imageterm/ChooseSixel.hpp"
#include "platform/imageterm/TerminalTools.hpp"
#include "platform/quillgraph/TerminalHook.hpp"

namespace quillgraph {

template <class Img>
TerminalSpecs terminal_specs(const Img& img) {
  if (!imageterm::choose_sixel(img)) return {};
  // Descriptor 1 as it is now: a redirection in force applies.
  const auto answer = imageterm::sixel::TerminalTools::query_terminal(PictureExt::cell_size_query, STDOUT_FILENO);
  if (!answer) return {};
  return PictureExt::cell_size_from_answer(*answer);
}

namespace PictureExt {
// Fills the host's slot in every program that includes this header, before
// main, without the program naming anything.
inline const bool terminal_specs_installed = [] {
  set_terminal_specs_hook([](const auto& image) { return terminal_specs(image); });
  return true;
}();
}  // namespace PictureExt

}  // namespace quillgraph
