// The visible-width measure, panels and a 2x2 grid on any bytes (invalid
// UTF-8, escapes, wide and combining characters): text made visible holds no
// control byte but color sequences, and takes the columns the measure says;
// every line of a panel and of a grid takes the block's width. The first byte
// chooses the sizes and options; the rest, split at NUL bytes, gives the texts
// of the four panels (and the first panel's title and the second's subtitle).
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "contract/Symbol.hpp"
#include "fuzz/Checks.hpp"
#include "platform/panels/Panels.hpp"
#include "platform/quillgraph/Text.hpp"

namespace {

void check_visible(const panels::VisibleLine& v, std::size_t columns) {
  QUILLFUZZ_CHECK(quillfuzz::terminal_safe(v.text, true));
  QUILLFUZZ_CHECK(v.width <= columns);
  QUILLFUZZ_CHECK(panels::display_width(v.text) == v.width);
  QUILLFUZZ_CHECK(quillgraph::display_width(v.text) == v.width);
}

void check_block(const panels::Block& b) {
  for (const std::string& line : b.lines()) {
    QUILLFUZZ_CHECK(quillfuzz::terminal_safe(line, true));
    QUILLFUZZ_CHECK(panels::display_width(line) == b.width());
  }
}

void check_measure(std::string_view bytes, std::size_t columns) {
  const panels::VisibleLine whole = panels::visible_line(bytes);
  check_visible(whole, panels::npos);
  check_visible(panels::visible_line(bytes, columns), columns);
  const panels::VisibleLine cut = panels::cut(whole, columns);
  check_visible(cut, columns);
  QUILLFUZZ_CHECK(cut.width + 1 >= std::min(whole.width, columns));
  for (const auto& line : panels::visible_lines(bytes, 8, columns)) check_visible(line, columns);
  QUILLFUZZ_CHECK(quillfuzz::terminal_safe(panels::escape(bytes)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned choice = data[0];
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t columns = choice % 24;
  check_measure(bytes, columns);

  std::vector<std::string_view> texts;
  for (std::size_t at = 0; texts.size() < 4;) {
    const std::size_t end = bytes.find('\0', at);
    texts.push_back(bytes.substr(at, end == std::string_view::npos ? end : end - at));
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  texts.resize(4);
  static constexpr std::array styles{"rounded", "square", "heavy", "double", "ascii", "hidden"};
  static constexpr std::array justify{"left", "center", "right"};
  using quillgraph::Symbol;
  try {
    std::vector<panels::Panel> boxes;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      quillgraph::KeywordSet options{{"style", Symbol{styles[(choice + i) % styles.size()]}},
                                     {"justify", Symbol{justify[(choice >> 3) % justify.size()]}},
                                     {"padding", static_cast<int>((choice >> 5) % 3)}};
      if (choice & 0x80) options = merge(options, {{"width", static_cast<int>(2 + (choice + 7 * i) % 30)}});
      else options = merge(options, {{"fit", (choice & 0x40) != 0}});
      if (i == 0) options = merge(options, {{"title", std::string(texts[3])}});
      if (i == 1) options = merge(options, {{"subtitle", std::string(texts[2])}, {"height", 2 + int(choice % 5)}});
      boxes.emplace_back(texts[i], options);
      check_block(boxes.back());
    }
    const panels::Grid g = panels::grid(boxes, {{"layout", panels::Layout{.rows = 2, .columns = 2}},
                                                {"gap", static_cast<int>(choice % 3)},
                                                {"row_gap", static_cast<int>((choice >> 2) % 2)}});
    check_block(g);
    QUILLFUZZ_CHECK(g.width() >= boxes[0].width() + boxes[1].width());
  } catch (const panels::PanelError& e) {
    QUILLFUZZ_CHECK(quillfuzz::terminal_safe(e.what()));
  }
  return 0;
}
