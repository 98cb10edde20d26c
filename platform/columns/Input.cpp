/*
 * Reads bytes from a regular file that it opens and closes itself, or from a stream whose
 * descriptor stays the caller's. owned_ decides which: a file is read at offset_, which read moves
 * on, a stream from wherever its descriptor stands. The size and modification time noted at
 * opening are what changed compares with later.
 */
#include "platform/columns/Input.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/columns/ReadError.hpp"

namespace columns {

namespace {
[[noreturn]] void fail(const std::string& source, const char* what, int error) {
  throw ReadError(source, 0, ReadError::Kind::unreadable, std::string(what) + ": " + std::strerror(error));
}
}  // namespace

Input Input::file(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) fail(path, "cannot open it", errno);
  // Owns the descriptor from here on, so the throws below close it too.
  Input in(fd, true);
  struct stat st;
  if (fstat(fd, &st) != 0) fail(path, "cannot read it", errno);
  if (S_ISDIR(st.st_mode)) fail(path, "cannot read it", EISDIR);
  if (!S_ISREG(st.st_mode)) throw ReadError(path, 0, ReadError::Kind::unreadable, "not a regular file");
  in.size_ = st.st_size;
  in.modified_ = st.st_mtim;
  return in;
}

Input::~Input() {
  if (owned_ && fd_ >= 0) ::close(fd_);
}

Input::Input(Input&& o) noexcept
    : fd_(std::exchange(o.fd_, -1)), owned_(std::exchange(o.owned_, false)), offset_(o.offset_), size_(o.size_),
      modified_(o.modified_) {}

Input& Input::operator=(Input&& o) noexcept {
  if (this != &o) {
    // Closes the file held so far, which would leak once fd_ is overwritten.
    if (owned_ && fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(o.fd_, -1);
    owned_ = std::exchange(o.owned_, false);
    offset_ = o.offset_;
    size_ = o.size_;
    modified_ = o.modified_;
  }
  return *this;
}

std::size_t Input::read(char* buf, std::size_t n, const std::string& source) {
  if (owned_) {
    const std::size_t got = read_at(buf, n, offset_, source);
    offset_ += got;
    return got;
  }
  std::size_t done = 0;
  while (done < n) {
    const ssize_t r = ::read(fd_, buf + done, n - done);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) fail(source, "cannot read it", errno);
    if (r == 0) break;
    // A pipe may hand over 4096 of 10000 bytes, so the loop asks for the other 5904; only a read
    // of 0 ends it early.
    done += static_cast<std::size_t>(r);
  }
  return done;
}

std::size_t Input::read_at(char* buf, std::size_t n, std::uint64_t offset, const std::string& source) const {
  std::size_t done = 0;
  while (done < n) {
    // pread leaves the descriptor's own position alone, so calls at different offsets do not
    // disturb each other.
    const ssize_t r = ::pread(fd_, buf + done, n - done, static_cast<off_t>(offset + done));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) fail(source, "cannot read it", errno);
    if (r == 0) break;
    done += static_cast<std::size_t>(r);
  }
  return done;
}

bool Input::changed() const noexcept {
  struct stat st;
  // Looks at the open file, not its path; when that fails, the file counts as changed.
  if (fstat(fd_, &st) != 0) return true;
  return st.st_size != size_ || st.st_mtim.tv_sec != modified_.tv_sec || st.st_mtim.tv_nsec != modified_.tv_nsec;
}

}  // namespace columns
