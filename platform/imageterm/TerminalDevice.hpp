// The terminal device behind a descriptor, opened on its own for a query, so
// that neither standard input nor buffered streams are touched.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace imageterm::detail {

class TerminalDevice {
 public:
  // The terminal of `stream_fd`; nothing when it is no terminal, cannot be
  // opened, or the process is in its background (setting its mode would
  // stop the process).
  static std::optional<TerminalDevice> open_for(int stream_fd);

  TerminalDevice(TerminalDevice&& other) noexcept;
  TerminalDevice& operator=(TerminalDevice&&) = delete;
  ~TerminalDevice();

  int fd() const noexcept { return fd_; }

  // The device number of the terminal, the same through every descriptor
  // and every opening of it.
  dev_t identity() const noexcept;

  // Writes all of `bytes`; false when the terminal refuses them.
  bool write_all(std::string_view bytes) noexcept;

  // Appends what arrives before `deadline` to `out`, at most `limit` bytes
  // in all: waits for the first bytes, takes every one already there, and
  // returns. Once the deadline has passed it still takes what is already
  // there. False when nothing came, the terminal is gone, or `abandoned`
  // (asked again after every interruption) says to stop.
  bool read_some(std::string& out, std::size_t limit, std::chrono::steady_clock::time_point deadline,
                 bool (*abandoned)() noexcept = nullptr);

  // Whether input is waiting to be read (in the query's mode, where a
  // line need not be finished to count).
  bool input_waiting() noexcept;

  // Throws away input that has not been read yet.
  void discard_input() noexcept;

 private:
  explicit TerminalDevice(int fd) noexcept : fd_(fd) {}
  int fd_;
};

}  // namespace imageterm::detail
