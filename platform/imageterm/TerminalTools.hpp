// Asking the terminal something and reading its answer.
//
//   auto answer = imageterm::sixel::TerminalTools::query_terminal("\x1b[16t", STDOUT_FILENO);
//   if (answer) ... the bytes the terminal sent back ...
//
// The query goes to the terminal device of the given descriptor, followed by
// a primary device attributes request (ESC "[c") that every terminal answers:
// its reply marks the end of the answer, so a terminal that ignores the query
// costs one round trip, not the whole wait. The wait is bounded (see
// reply_timeout); the terminal's mode is put back on every path, also when
// a signal comes meanwhile (see RawMode.hpp: Ctrl-Z puts it back before the
// process stops, and the wait goes on once it continues in the foreground).
//
// Late replies. A reply that comes after the wait is not dropped with the
// input queue (that would throw away what the user typed too): the replies
// still owed are counted, for each terminal, across the whole process. The
// next call on that terminal first reads them, with the reports before
// them, and drops them, so that no call reports a reply it did not ask for;
// it sends no query while one is still owed (it gives no answer instead),
// and it waits longer for a terminal that has shown itself slow. Keys typed
// before such a late reply arrives are read with it. When the program exits
// right after a call that timed out, nothing reads the late reply: it
// reaches whatever reads the terminal next (a shell echoes it and may take
// it as keys), as it would from any program that asked.
//
// Typeahead. Input that is already waiting when a call begins (keys typed
// ahead, such as `ls -l` and Enter) belongs to the user: the terminal is
// then not asked and the call gives no answer, as for a terminal that does
// not answer, and the keys stay for whatever reads the terminal next. Keys
// typed while a call waits for its reply are read with the reply.
//
// A terminal that answers the device attributes request twice (a chain of
// terminals may) is watched briefly for the second answer after the first,
// which is dropped.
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
  // that begins within 50 ms after that, or is still coming in then, is
  // waited for while its bytes keep coming (each within 50 ms of the last),
  // up to a second longer. For a
  // terminal whose replies have come late, the wait grows to a quarter more
  // than the lateness seen, up to 10 s (or the timeout, when longer).
  // Between 0 and 60 s; anything else is std::invalid_argument. With 0 the
  // terminal is not asked at all.
  static void set_reply_timeout(std::chrono::milliseconds timeout);
  static std::chrono::milliseconds reply_timeout() noexcept;

  // Forgets the replies that the terminal of `fd` still owes and what has
  // been learnt of it. For a program that makes terminals of its own (a
  // terminal emulator, a test harness): call it before closing one, so that
  // a new terminal given the same device number is not taken for the old.
  static void forget_terminal(int fd) noexcept;

  // The most bytes one answer may hold; what comes beyond them, up to the
  // sentinel's reply, is read and dropped.
  static constexpr std::size_t max_answer_bytes = 4096;
};

}  // namespace imageterm::sixel
