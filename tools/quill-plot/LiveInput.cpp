#include "tools/quill-plot/LiveInput.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/columns/ReadError.hpp"

namespace quillplot {

namespace {

int open_for_reading(const std::string& path) { return open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); }

}  // namespace

LiveInput::LiveInput(const std::string& path)
    : path_(path), name_(path == "-" ? "standard input" : path) {
  if (path == "-") {
    fd_ = STDIN_FILENO;
  } else {
    fd_ = open_for_reading(path);
    if (fd_ < 0)
      throw columns::ReadError(path, 0, columns::ReadError::Kind::unreadable,
                               std::string("cannot open it: ") + std::strerror(errno));
    owned_ = true;
  }
  struct stat st;
  file_ = fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) && path != "-";
  if (!file_) {
    // Reads of a pipe or terminal must not wait: poll() says when to read.
    flags_before_ = fcntl(fd_, F_GETFL);
    if (flags_before_ >= 0) fcntl(fd_, F_SETFL, flags_before_ | O_NONBLOCK);
  }
}

LiveInput::~LiveInput() {
  // The flags belong to what is shared with other programs (the shell's terminal, say).
  if (flags_before_ >= 0) fcntl(fd_, F_SETFL, flags_before_);
  if (owned_) close(fd_);
}

bool LiveInput::check_rotation() {
  struct stat now, named;
  if (fstat(fd_, &now) != 0) return false;
  if (stat(path_.c_str(), &named) == 0 && (named.st_ino != now.st_ino || named.st_dev != now.st_dev)) {
    // Rotated: the name is another file now. Read it from its start.
    const int fd = open_for_reading(path_);
    if (fd < 0) return false;  // not readable yet: try again later
    close(fd_);
    fd_ = fd;
    offset_ = 0;
    return true;
  }
  if (static_cast<unsigned long long>(now.st_size) < offset_) {  // truncated
    offset_ = 0;
    return true;
  }
  return false;
}

LiveInput::Read LiveInput::read_some(std::string& into, std::size_t most) {
  if (file_ && check_rotation()) return Read::restarted;
  const std::size_t start = into.size();
  into.resize(start + most);
  ssize_t n;
  do {
    n = file_ ? pread(fd_, into.data() + start, most, static_cast<off_t>(offset_))
              : read(fd_, into.data() + start, most);
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    into.resize(start);
    if (errno == EAGAIN || errno == EWOULDBLOCK) return Read::nothing_now;
    throw columns::ReadError(name_, 0, columns::ReadError::Kind::unreadable,
                             std::string("cannot read it: ") + std::strerror(errno));
  }
  into.resize(start + static_cast<std::size_t>(n));
  offset_ += static_cast<unsigned long long>(n);
  if (n > 0) return Read::data;
  return file_ ? Read::nothing_now : Read::ended;
}

}  // namespace quillplot
