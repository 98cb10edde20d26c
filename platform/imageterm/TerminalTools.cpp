#include "platform/imageterm/TerminalTools.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>

#include "contract/CallLog.hpp"
#include "platform/imageterm/DeviceAttributes.hpp"
#include "platform/imageterm/QueryOutcome.hpp"
#include "platform/imageterm/QueryText.hpp"
#include "platform/imageterm/RawMode.hpp"
#include "platform/imageterm/TerminalDevice.hpp"
#include "platform/imageterm/TerminalHistory.hpp"

namespace imageterm::sixel {

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;
using detail::QueryOutcome;
using detail::RawMode;
using detail::TerminalDevice;
using detail::TerminalHistory;

constexpr std::string_view sentinel = "\x1b[c";
constexpr milliseconds max_timeout{60'000};
// A reply may begin up to `max_gap` after the deadline, and one still coming
// in then is waited for while its bytes keep coming, each within `max_gap`
// of the last, for at most `max_overtime` more.
constexpr milliseconds max_gap{50};
constexpr milliseconds max_overtime{1'000};
// How long a terminal is watched for a second answer after its first.
constexpr milliseconds shortest_second_look{10}, longest_second_look{50};

std::atomic<milliseconds::rep> timeout_ms{500};

// One terminal, one conversation: queries from several threads take turns.
std::mutex conversation;

struct Replies {
  std::size_t count = 0;  // complete device attributes replies
  std::size_t end = 0;    // where the last of them ends
};

// Reads into `buffer` until `wanted` device attributes replies have come,
// waiting until `deadline` (moved on by the time the process spends
// stopped), and past it for a reply that begins within `grace` or is still
// coming in. One byte at a time when `exact`, so that nothing after the
// last reply is taken. Beyond max_answer_bytes, what comes is searched for
// the replies and dropped.
Replies read_replies(TerminalDevice& device, const RawMode& raw, std::string& buffer, std::size_t wanted,
                     steady_clock::time_point deadline, bool exact, milliseconds grace = max_gap) {
  constexpr std::size_t longest_reply = 256;  // kept of what is dropped, for a reply split across reads
  Replies found;
  std::size_t scanned = 0;
  std::string beyond;
  steady_clock::time_point last_byte{};
  auto stopped_before = raw.stopped();
  while (found.count < wanted) {
    auto until = deadline + grace;
    if (last_byte != steady_clock::time_point{})
      until = std::max(until, std::min(last_byte + max_gap, deadline + max_overtime));
    const bool full = buffer.size() >= TerminalTools::max_answer_bytes;
    std::string& into = full ? beyond : buffer;
    const std::size_t limit = exact ? into.size() + 1 : into.size() + TerminalTools::max_answer_bytes;
    if (!device.read_some(into, full ? limit : std::min(limit, TerminalTools::max_answer_bytes), until,
                          &RawMode::abandoned)) {
      const auto stopped = raw.stopped();
      if (stopped == stopped_before || RawMode::abandoned()) break;
      // The time stopped is not the terminal's delay.
      deadline += std::chrono::duration_cast<steady_clock::duration>(stopped - stopped_before);
      stopped_before = stopped;
      continue;
    }
    last_byte = steady_clock::now();
    std::string_view searched = full ? std::string_view(beyond) : std::string_view(buffer);
    std::size_t from = full ? 0 : scanned;
    for (std::size_t end; found.count < wanted && (end = device_attributes_end(searched, from)) != std::string::npos;
         from = end) {
      ++found.count;
      found.end = full ? buffer.size() : end;
    }
    if (full)
      beyond.erase(0, std::max(from, beyond.size() > longest_reply ? beyond.size() - longest_reply : 0));
    else
      scanned = from;
  }
  return found;
}

// After `replies` full replies: a terminal not yet known to answer once
// only is watched for `look` longer for a second answer, which is dropped.
void watch_for_second_answer(TerminalDevice& device, const RawMode& raw, TerminalHistory& history,
                             std::string after_answer, std::size_t replies, milliseconds look) {
  if (history.doubling_known && !history.answers_twice) return;
  const Replies second =
      read_replies(device, raw, after_answer, replies, steady_clock::now() + look, false, milliseconds::zero());
  history.doubling_known = true;
  history.answers_twice = second.count > 0;
}

// Reads the replies that earlier calls stopped waiting for, with the
// reports before them, and drops them. False when some are still owed.
bool settle_late_replies(TerminalDevice& device, const RawMode& raw, TerminalHistory& history, milliseconds wait) {
  if (history.owed == 0) return true;
  const bool already_there = device.input_waiting();
  const auto deadline = steady_clock::now() + wait;
  std::string late;
  std::size_t settled = 0;
  for (; history.owed > 0; --history.owed, ++settled) {
    late.clear();
    if (read_replies(device, raw, late, 1, deadline, true).count == 0) return false;
  }
  // How slow the terminal is: exactly, when the reply came while this call
  // waited for it; otherwise it came at some time after the last wait, and
  // twice that wait is the guess.
  const auto since_asked = steady_clock::now() - history.asked;
  history.lateness = already_there ? std::min(since_asked, 2 * (history.gave_up - history.asked)) : since_asked;
  watch_for_second_answer(device, raw, history, {}, settled, longest_second_look);
  return true;
}

}  // namespace

void TerminalTools::set_reply_timeout(milliseconds timeout) {
  if (timeout < milliseconds::zero() || timeout > max_timeout)
    throw std::invalid_argument("terminal reply timeout of " + std::to_string(timeout.count()) +
                                " ms: it must lie between 0 and 60000 ms");
  timeout_ms.store(timeout.count(), std::memory_order_relaxed);
}

milliseconds TerminalTools::reply_timeout() noexcept { return milliseconds(timeout_ms.load(std::memory_order_relaxed)); }

void TerminalTools::forget_terminal(int fd) noexcept {
  struct stat s {};
  if (!isatty(fd) || fstat(fd, &s) != 0) return;
  std::lock_guard lock(conversation);
  detail::forget_history(s.st_rdev);
}

namespace {

QueryOutcome query_outcome(std::string_view query, int stream_fd) {
  quillgraph::log_call("query_terminal", query, stream_fd);
  if (!detail::is_query_text(query))
    throw std::invalid_argument("terminal query \"" + detail::shown(query) +
                                "\": a query holds escape sequences and nothing else");
  const milliseconds timeout = TerminalTools::reply_timeout();
  // No time to wait means a reply would only be left for the shell.
  if (timeout == milliseconds::zero()) return {};
  std::lock_guard lock(conversation);
  auto device = TerminalDevice::open_for(stream_fd);
  if (!device) return {};
  TerminalHistory& history = detail::history_of(device->identity());
  const milliseconds wait = history.wait(timeout);

  // The mode changes before anything is read or written: a line need not be
  // finished to be seen, and an early reply is not echoed.
  RawMode raw(device->fd());
  if (!raw.active()) return {};
  if (!settle_late_replies(*device, raw, history, wait)) return {};
  // What the user typed ahead is theirs: no query then.
  if (device->input_waiting()) return {};

  const std::size_t replies_expected = detail::requests_in(query) + 1;
  std::string request;
  request.reserve(query.size() + sentinel.size());
  request.append(query).append(sentinel);
  if (!device->write_all(request)) {
    device->discard_input();  // whatever part went out may still be answered
    return {};
  }
  QueryOutcome outcome{std::nullopt, true};

  const auto asked = steady_clock::now();
  std::string answer;
  answer.reserve(128);
  const Replies replies = read_replies(*device, raw, answer, replies_expected, asked + history.wait(timeout), false);
  if (replies.count == replies_expected) {
    const auto round_trip = steady_clock::now() - asked;
    if (history.lateness > history.lateness.zero()) history.lateness = std::max(round_trip, history.lateness * 3 / 4);
    const auto look = std::clamp(std::chrono::ceil<milliseconds>(2 * round_trip), shortest_second_look, longest_second_look);
    watch_for_second_answer(*device, raw, history, answer.substr(replies.end), replies_expected, look);
    answer.resize(replies.end);
    outcome.answer = std::move(answer);
    return outcome;
  }
  // The replies still to come are owed: the next call reads them first.
  history.owed += replies_expected - replies.count;
  history.asked = asked;
  history.gave_up = steady_clock::now();
  if (!answer.empty()) outcome.answer = std::move(answer);
  return outcome;
}

}  // namespace

std::optional<std::string> TerminalTools::query_terminal(std::string_view query, int stream_fd) {
  return query_outcome(query, stream_fd).answer;
}

}  // namespace imageterm::sixel

namespace imageterm::detail {

QueryOutcome outcome_of_query(std::string_view query, int stream_fd) { return sixel::query_outcome(query, stream_fd); }

}  // namespace imageterm::detail
