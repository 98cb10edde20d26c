// A plot redrawn in place on a terminal: each drawing goes over the one
// before it, the cursor is hidden while it is on show, and what is below the
// plot is cleared. The cursor is shown again by pause() and by the
// destructor, so the terminal is left tidy on every way out.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>

namespace quillplot {

class LiveScreen {
 public:
  explicit LiveScreen(std::ostream& out);
  ~LiveScreen();
  LiveScreen(const LiveScreen&) = delete;
  LiveScreen& operator=(const LiveScreen&) = delete;

  // Draws `text` (lines ending in '\n') over the last drawing.
  void draw(const std::string& text);

  // Shows the cursor (before the program stops); resume() hides it again.
  void pause();
  void resume();

 private:
  std::ostream& out_;
  std::size_t lines_ = 0;  // lines of the last drawing
  bool hidden_ = false;
};

}  // namespace quillplot
