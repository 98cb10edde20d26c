#include "tools/quill-plot/LiveScreen.hpp"

#include <algorithm>

namespace quillplot {

namespace {
constexpr const char* hide_cursor = "\x1b[?25l";
constexpr const char* show_cursor = "\x1b[?25h";
constexpr const char* clear_below = "\x1b[J";
}  // namespace

LiveScreen::LiveScreen(std::ostream& out) : out_(out) { resume(); }

LiveScreen::~LiveScreen() {
  try {
    pause();
  } catch (...) {  // a stream that throws must not end the program here
  }
}

void LiveScreen::draw(const std::string& text) {
  std::string frame;
  // Back to the first column of the last drawing's first line.
  if (lines_ > 0) frame += "\r\x1b[" + std::to_string(lines_) + "A";
  frame += text;
  frame += clear_below;
  out_ << frame << std::flush;
  lines_ = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

void LiveScreen::pause() {
  if (!hidden_) return;
  out_ << show_cursor << std::flush;
  hidden_ = false;
}

void LiveScreen::resume() {
  if (hidden_) return;
  out_ << hide_cursor << std::flush;
  hidden_ = true;
}

}  // namespace quillplot
