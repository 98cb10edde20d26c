// Asking the terminal something and reading its answer.
//
//   auto answer = imageterm::sixel::TerminalTools::query_terminal("\x1b[16t", STDOUT_FILENO);
//   if (answer) ... the bytes the terminal sent back ...
//
// The query goes to the terminal device of the given descriptor, followed by
// a primary device attributes request (ESC "[c") that every terminal answers:
// its reply marks the end of the answer, so a terminal that ignores the query
// costs one round trip, not the whole wait. The wait is bounded (see
// reply_timeout); the terminal's mode is put back on every path, and a reply
// that comes after the wait is thrown away rather than left for the shell.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace imageterm::sixel {

struct TerminalTools {
  // The bytes the terminal sent in answer to `query` (the sentinel's reply
  // included), or nothing when `stream_fd` is no terminal, the process is in
  // the terminal's background, or nothing came back in time. An empty query
  // sends the device attributes request alone. Nothing is written when there
  // is no answer to wait for. A query holds escape sequences and nothing else
  // (CSI sequences, strings such as OSC ended by BEL or ST, short escape
  // sequences): text or a lone control byte is std::invalid_argument, before
  // the terminal is touched.
  static std::optional<std::string> query_terminal(std::string_view query, int stream_fd);

  // How long query_terminal waits for the sentinel's reply; 500 ms unless
  // set, enough for a terminal behind a multiplexer and an ssh hop. A reply
  // later than that is drained for a further moment (at most 50 ms) and
  // discarded. Between 0 and 60 s; anything else is std::invalid_argument.
  // With 0 the terminal is not asked at all.
  static void set_reply_timeout(std::chrono::milliseconds timeout);
  static std::chrono::milliseconds reply_timeout() noexcept;

  // The most bytes one answer may hold; reading stops there.
  static constexpr std::size_t max_answer_bytes = 4096;
};

}  // namespace imageterm::sixel
