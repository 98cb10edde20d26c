// The cell-size report parser on any bytes: it never crashes or throws, and
// its flag says exactly that both sizes are there.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ext/picture/CellSizeReply.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view answer(reinterpret_cast<const char*>(data), size);
  const quillgraph::TerminalSpecs specs = quillgraph::PictureExt::cell_size_from_answer(answer);
  if (specs.size_known != (specs.char_h.has_value() && specs.char_w.has_value())) std::abort();
  if ((specs.char_h && *specs.char_h < 0) || (specs.char_w && *specs.char_w < 0)) std::abort();
  // A size is only ever read from a report, which needs at least "\e[6;0;0t".
  if ((specs.char_h || specs.char_w) && answer.find("\x1b[6;") == std::string_view::npos) std::abort();
  return 0;
}
