#include "platform/panels/Block.hpp"

#include <optional>

#include "contract/Options.hpp"
#include "platform/colors/ColorPolicy.hpp"
#include "platform/colors/SgrDepth.hpp"
#include "platform/panels/OptionValues.hpp"

namespace panels {

namespace {

std::string joined(const std::vector<std::string>& lines, const std::vector<std::string>& plain,
                   colors::TerminalDepth depth) {
  const bool colored = depth != colors::TerminalDepth::none;
  const std::vector<std::string>& shown = colored ? lines : plain;
  std::size_t size = shown.size();
  for (const std::string& line : shown) size += line.size();
  std::string out;
  out.reserve(size);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (i) out += '\n';
    if (colored)
      out += colors::at_depth(shown[i], depth);
    else
      out += shown[i];
  }
  return out;
}

}  // namespace

std::string Block::str() const { return joined(lines_, plain_, colors::detail::text_depth(std::nullopt)); }

std::string Block::str(const quillgraph::KeywordSet& options) const {
  auto [color, rest] = quillgraph::take_options(options, quillgraph::option("color"));
  detail::refuse_unknown("str", rest, "color");
  std::optional<bool> given;
  if (!color.is_nothing()) given = detail::bool_option("color", color, false);
  return joined(lines_, plain_, colors::detail::text_depth(given));
}

std::ostream& operator<<(std::ostream& os, const Block& block) {
  return os << joined(block.lines_, block.plain_, colors::color_depth_for(os));
}

}  // namespace panels
