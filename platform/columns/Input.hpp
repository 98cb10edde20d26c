// Where a reader's text comes from: a regular file, read with pread at the
// offsets asked for, or a stream (a pipe, a terminal, a device), read in
// order with read. Either way into memory the reader owns.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

namespace columns {

class Input {
 public:
  // Opens a regular file. Throws ReadError naming it when it cannot be
  // opened or is no regular file.
  static Input file(const std::string& path);
  // A stream the caller keeps open and closes.
  explicit Input(int fd) noexcept : fd_(fd) {}
  ~Input();
  Input(Input&& o) noexcept;
  Input& operator=(Input&& o) noexcept;

  bool is_file() const noexcept { return owned_; }
  // A file's size when it was opened.
  std::uint64_t size() const noexcept { return static_cast<std::uint64_t>(size_); }

  // The next bytes, in order, into buf[0, n): fewer than n only at the end.
  // Throws ReadError (source named `source`) when reading fails.
  std::size_t read(char* buf, std::size_t n, const std::string& source);
  // Where read() continues in a file.
  void seek(std::uint64_t offset) noexcept { offset_ = offset; }

  // Bytes [offset, offset + n) of a file into buf; fewer at its end. Safe
  // from several threads at once.
  std::size_t read_at(char* buf, std::size_t n, std::uint64_t offset, const std::string& source) const;

  // Whether the file's size or time of change differs from when it was
  // opened: it was written meanwhile.
  bool changed() const noexcept;

 private:
  Input(int fd, bool owned) noexcept : fd_(fd), owned_(owned) {}

  int fd_ = -1;
  bool owned_ = false;
  std::uint64_t offset_ = 0;
  off_t size_ = 0;
  timespec modified_{};
};

}  // namespace columns
