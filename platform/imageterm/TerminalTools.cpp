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

// A query is the program's own control sequences and nothing else: CSI
// sequences, strings (OSC ended by BEL or ST; DCS, APC, PM ended by ST) and
// short escape sequences. Text between them would show on the screen, and a
// lone control character would act on the terminal, so both are refused.
bool in(unsigned char c, unsigned char low, unsigned char high) noexcept { return c >= low && c <= high; }

bool is_query_text(std::string_view q) noexcept {
  std::size_t i = 0;
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(q[k]); };
  while (i < q.size()) {
    if (at(i) != 0x1b || ++i == q.size()) return false;
    const unsigned char kind = at(i++);
    if (kind == '[') {
      while (i < q.size() && in(at(i), 0x30, 0x3f)) ++i;
      while (i < q.size() && in(at(i), 0x20, 0x2f)) ++i;
      if (i == q.size() || !in(at(i), 0x40, 0x7e)) return false;
      ++i;
    } else if (kind == ']' || kind == 'P' || kind == '_' || kind == '^') {
      for (;; ++i) {
        if (i == q.size()) return false;
        if (at(i) == 0x07 && kind == ']') break;
        if (at(i) == 0x1b) {
          if (i + 1 == q.size() || q[i + 1] != '\\') return false;
          ++i;
          break;
        }
        if (!in(at(i), 0x20, 0x7e)) return false;
      }
      ++i;
    } else if (in(kind, 0x20, 0x2f)) {
      while (i < q.size() && in(at(i), 0x20, 0x2f)) ++i;
      if (i == q.size() || !in(at(i), 0x30, 0x7e)) return false;
      ++i;
    } else if (!in(kind, 0x30, 0x7e)) {
      return false;
    }
  }
  return true;
}

// The query as a message can show it: every byte that is not printable as \xNN.
std::string shown(std::string_view bytes) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes.substr(0, 64)) {
    if (c > 0x20 && c < 0x7f && c != '\\') {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  if (bytes.size() > 64) out += "...";
  return out;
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
  if (!is_query_text(query))
    throw std::invalid_argument("terminal query \"" + shown(query) +
                                "\": a query holds escape sequences and nothing else");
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
  if (!raw.active()) return std::nullopt;
  if (!device->write_all(request)) {
    device->discard_input();  // whatever part went out may still be answered
    return std::nullopt;
  }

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
