#include "platform/imageterm/TerminalTools.hpp"

#include <atomic>
#include <mutex>
#include <stdexcept>

#include "contract/CallLog.hpp"
#include "platform/imageterm/DeviceAttributes.hpp"
#include "platform/imageterm/RawMode.hpp"
#include "platform/imageterm/TerminalDevice.hpp"

namespace imageterm::sixel {

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

constexpr std::string_view sentinel = "\x1b[c";
constexpr milliseconds max_timeout{60'000};
constexpr milliseconds max_grace{50};

std::atomic<milliseconds::rep> timeout_ms{500};

// Device attributes requests inside the query itself: each gets a reply of
// the same form as the sentinel's, all of which must be read.
std::size_t requests_in(std::string_view query) {
  std::size_t n = 0;
  for (std::string_view form : {std::string_view("\x1b[c"), std::string_view("\x1b[0c")})
    for (std::size_t at = query.find(form); at != std::string_view::npos; at = query.find(form, at + 1)) ++n;
  return n;
}

// One terminal, one conversation: queries from several threads take turns.
std::mutex conversation;

}  // namespace

void TerminalTools::set_reply_timeout(milliseconds timeout) {
  if (timeout < milliseconds::zero() || timeout > max_timeout)
    throw std::invalid_argument("terminal reply timeout of " + std::to_string(timeout.count()) +
                                " ms: it must lie between 0 and 60000 ms");
  timeout_ms.store(timeout.count(), std::memory_order_relaxed);
}

milliseconds TerminalTools::reply_timeout() noexcept { return milliseconds(timeout_ms.load(std::memory_order_relaxed)); }

std::optional<std::string> TerminalTools::query_terminal(std::string_view query, int stream_fd) {
  quillgraph::log_call("query_terminal", query, stream_fd);
  const milliseconds timeout = reply_timeout();
  // No time to wait means a reply would only be left for the shell.
  if (timeout == milliseconds::zero()) return std::nullopt;
  std::lock_guard lock(conversation);
  auto device = detail::TerminalDevice::open_for(stream_fd);
  if (!device) return std::nullopt;

  const std::size_t replies_expected = requests_in(query) + 1;
  std::string request;
  request.reserve(query.size() + sentinel.size());
  request.append(query).append(sentinel);

  std::string answer;
  answer.reserve(128);
  // The mode changes before the query goes out, or an early reply is echoed.
  detail::RawMode raw(device->fd());
  if (!raw.active() || !device->write_all(request)) return std::nullopt;

  const auto deadline = steady_clock::now() + timeout;
  std::size_t replies = 0, scanned = 0;
  while (replies < replies_expected && device->read_some(answer, max_answer_bytes, deadline))
    for (std::size_t end; (end = device_attributes_end(answer, scanned)) != std::string_view::npos; scanned = end)
      ++replies;

  if (replies < replies_expected) {
    // Late: give the rest a moment to arrive, then drop it, so that no
    // half reply reaches whatever reads the terminal next.
    std::string late;
    const auto grace_end = steady_clock::now() + std::min(timeout, max_grace);
    while (device->read_some(late, max_answer_bytes, grace_end)) late.clear();
    device->discard_input();
  }
  if (answer.empty()) return std::nullopt;
  return answer;
}

}  // namespace imageterm::sixel
