/*
 * Prints a Block as a string or to a stream. Both ways settle the color depth first, then choose
 * the plain source for depth none or the colored lines otherwise, and pass each line through
 * at_depth.
 */
#include "platform/panels/Block.hpp"

#include <optional>

#include "contract/Options.hpp"
#include "platform/colors/ColorPolicy.hpp"
#include "platform/colors/SgrDepth.hpp"
#include "platform/panels/OptionValues.hpp"

namespace panels {

namespace {

std::string joined(const std::vector<std::string>& lines, colors::TerminalDepth depth) {
  // Starts at the line count to leave room for the newlines; the total is only a reservation, as
  // at_depth may change a line's length.
  std::size_t size = lines.size();
  for (const std::string& line : lines) size += line.size();
  std::string out;
  out.reserve(size);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) out += '\n';
    out += colors::at_depth(lines[i], depth);
  }
  return out;
}

}  // namespace

std::vector<std::string> Block::plain_lines() const {
  std::vector<std::string> out;
  out.reserve(plain_source().size());
  // The plain source may still hold color sequences, so it is converted as well.
  for (const std::string& line : plain_source()) out.push_back(colors::at_depth(line, colors::TerminalDepth::none));
  return out;
}

std::string Block::str() const { return str({}); }

std::string Block::str(const quillgraph::KeywordSet& options) const {
  auto [color, rest] = quillgraph::take_options(options, quillgraph::option("color"));
  detail::refuse_unknown("str", rest, "color");
  // Stays empty when color is not given, which text_depth can tell apart from an explicit false.
  std::optional<bool> given;
  if (!color.is_nothing()) given = detail::bool_option("color", color, false);
  const colors::TerminalDepth depth = colors::detail::text_depth(given);
  return joined(depth == colors::TerminalDepth::none ? plain_source() : lines_, depth);
}

std::ostream& operator<<(std::ostream& os, const Block& block) {
  const colors::TerminalDepth depth = colors::color_depth_for(os);
  const std::vector<std::string>& lines = depth == colors::TerminalDepth::none ? block.plain_source() : block.lines_;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) os << '\n';
    os << colors::at_depth(lines[i], depth);
  }
  return os;
}

}  // namespace panels
