#include "tools/quill-plot/Follow.hpp"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <ostream>
#include <sstream>

#include "platform/columns/ReadError.hpp"
#include "platform/quillgraph/Quillgraph.hpp"
#include "tools/quill-plot/LiveInput.hpp"
#include "tools/quill-plot/LiveScreen.hpp"
#include "tools/quill-plot/LiveSeries.hpp"
#include "tools/quill-plot/StopSignals.hpp"

namespace quillplot {

namespace {

using Clock = std::chrono::steady_clock;

// Read at most this much between two looks at the clock, so that a fast
// input does not hold back the redraws.
constexpr std::size_t chunk = std::size_t{1} << 20;

void note_skipped(const LiveSeries& series, const LiveInput& input, std::ostream& notes) {
  if (series.skipped())
    notes << "quill-plot: " << columns::escaped(input.name()) << ": skipped " << series.skipped()
          << (series.skipped() == 1 ? " line" : " lines") << " with the wrong number of fields\n";
}

// Waits until `fd` (if any) is readable, a signal comes, or `timeout` passes.
void wait_for(int input_fd, int signal_fd, std::optional<Clock::duration> timeout) {
  pollfd fds[2] = {{signal_fd, POLLIN, 0}, {input_fd, POLLIN, 0}};
  const int ms = timeout ? static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(*timeout).count()) : -1;
  poll(fds, input_fd >= 0 ? 2 : 1, ms < 0 && timeout ? 0 : ms);
}

// The whole input, then one plot: what --follow does when the output is no terminal.
int draw_at_end(LiveInput& input, LiveSeries& series, std::ostream& out, std::ostream& notes) {
  std::string pending;
  while (true) {
    const LiveInput::Read got = input.read_some(pending, chunk);
    if (got == LiveInput::Read::data) {
      series.take_lines(pending);
      continue;
    }
    if (got == LiveInput::Read::restarted) {
      pending.clear();
      series.restart();
      continue;
    }
    if (got == LiveInput::Read::ended || input.poll_fd() < 0) break;  // a file at its end
    wait_for(input.poll_fd(), -1, std::nullopt);
  }
  series.finish(pending);
  out << series.plot() << '\n';
  note_skipped(series, input, notes);
  return 0;
}

std::string frame_of(const LiveSeries& series, std::ostream& out) {
  std::ostringstream frame;
  // The colors standard output would have.
  quillgraph::set_color_policy(frame, quillgraph::color_depth_for(out) == colors::TerminalDepth::none
                                          ? quillgraph::ColorPolicy::never
                                          : quillgraph::ColorPolicy::always);
  frame << series.plot() << '\n';
  return frame.str();
}

}  // namespace

int follow(const Request& request, std::ostream& out, std::ostream& notes) {
  Request r = request;
  const bool live = isatty(STDOUT_FILENO) == 1;
  if (live && r.width.empty()) r.width = "auto";  // and again at each redraw, for a resized terminal
  int ended_by = 0;
  {
    LiveInput input(r.files.empty() ? "-" : r.files.front());
    LiveSeries series(r, input.name());
    if (!live) return draw_at_end(input, series, out, notes);
    StopSignals signals;
    LiveScreen screen(out);
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / r.rate));
    Clock::time_point next_draw = Clock::now();
    bool dirty = false, ended = false;
    std::string pending;
    while (!ended) {
      // What has come, but not so much that a redraw waits for it.
      for (std::size_t taken = 0; taken < 16 * chunk;) {
        const LiveInput::Read got = input.read_some(pending, chunk);
        if (got == LiveInput::Read::restarted) {
          pending.clear();
          series.restart();
          continue;
        }
        if (got == LiveInput::Read::ended) ended = true;
        if (got != LiveInput::Read::data) break;
        taken += chunk;
        dirty = series.take_lines(pending) || dirty;
      }
      if (ended) dirty = series.finish(pending) || dirty;
      const Clock::time_point now = Clock::now();
      if (dirty && series.has_points() && (now >= next_draw || ended)) {
        screen.draw(frame_of(series, out));
        next_draw = now + period;
        dirty = false;
      }
      if (ended) break;

      std::optional<Clock::duration> timeout;  // none: wait for input or a signal
      if (dirty) timeout = next_draw - Clock::now();
      else if (input.poll_fd() < 0) timeout = period;  // a file: look again for more
      wait_for(input.poll_fd(), signals.fd(), timeout);

      while (const std::optional<int> s = signals.take()) {
        if (*s == SIGWINCH) {
          dirty = true;
          next_draw = Clock::now();
        } else if (*s == SIGTSTP) {
          screen.pause();
          signals.stop_now();
          screen.resume();
          dirty = true;
          next_draw = Clock::now();
        } else {
          ended_by = *s;
          ended = true;
        }
      }
    }
    note_skipped(series, input, notes);
  }  // the cursor is shown, standard input's flags and the signal mask are as they were
  if (ended_by != 0) {
    out.flush();
    std::signal(ended_by, SIG_DFL);
    std::raise(ended_by);
    return 128 + ended_by;
  }
  return 0;
}

}  // namespace quillplot
