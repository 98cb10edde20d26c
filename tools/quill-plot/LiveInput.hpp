// Input that goes on: standard input or a pipe left open, or a file that
// grows. A followed file that is truncated, or replaced by another of the
// same name (rotated), is read again from its start, as `tail -F` does.
#pragma once

#include <cstddef>
#include <string>

namespace quillplot {

class LiveInput {
 public:
  // "-": standard input. A file that cannot be opened is a columns::ReadError.
  explicit LiveInput(const std::string& path);
  ~LiveInput();
  LiveInput(const LiveInput&) = delete;
  LiveInput& operator=(const LiveInput&) = delete;

  // The descriptor poll() waits on, or -1 for a regular file (always
  // readable: check it again after a while).
  int poll_fd() const noexcept { return file_ ? -1 : fd_; }

  // Appends what can be read now without waiting (at most `most` bytes).
  // A file never ends: at its end there is nothing now. `restarted`: the
  // file was truncated or rotated, and nothing was read; what was read of it
  // before is gone, and the next read starts from its beginning.
  enum class Read { data, nothing_now, ended, restarted };
  Read read_some(std::string& into, std::size_t most);

  const std::string& name() const noexcept { return name_; }

 private:
  bool check_rotation();

  std::string path_, name_;
  int fd_ = -1;
  bool file_ = false;       // a regular file, followed by name
  bool owned_ = false;      // fd_ is ours to close
  int flags_before_ = -1;   // standard input's flags, put back at the end
  unsigned long long offset_ = 0;
};

}  // namespace quillplot
