/*
 * Maps a regular file for reading and keeps its descriptor open, so that shrunk() can compare the
 * file's present size with the mapped one.
 */
#include "platform/columns/MappedFile.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/columns/ReadError.hpp"

namespace columns {

namespace {
[[noreturn]] void fail(const std::string& path, const char* what, int error) {
  throw ReadError(path, 0, ReadError::Kind::unreadable, std::string(what) + ": " + std::strerror(error));
}
}  // namespace

MappedFile::MappedFile(const std::string& path) {
  fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) fail(path, "cannot open it", errno);
  struct stat st;
  if (fstat(fd_, &st) != 0) {
    // close() may change errno, so it is saved first. The destructor does not run when a
    // constructor throws, hence the closing by hand.
    const int e = errno;
    close(fd_);
    fail(path, "cannot read it", e);
  }
  if (S_ISDIR(st.st_mode)) {
    close(fd_);
    fail(path, "cannot read it", EISDIR);
  }
  if (!S_ISREG(st.st_mode)) {
    close(fd_);
    throw ReadError(path, 0, ReadError::Kind::unreadable, "not a regular file");
  }
  size_ = static_cast<std::size_t>(st.st_size);
  // mmap refuses a length of 0, so an empty file has no mapping and data_ stays null.
  if (size_ == 0) return;
  void* p = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd_, 0);
  if (p == MAP_FAILED) {
    const int e = errno;
    close(fd_);
    fail(path, "cannot map it", e);
  }
  madvise(p, size_, MADV_SEQUENTIAL);  // advice only
  data_ = static_cast<const char*>(p);
  lost_.watch(data_, size_);
}

bool MappedFile::shrunk() const noexcept {
  struct stat st;
  // The mark from lost_ also tells of a file that shrank and has since grown back.
  return lost_.any() || fstat(fd_, &st) != 0 || static_cast<std::size_t>(st.st_size) < size_;
}

void MappedFile::release(std::size_t begin, std::size_t end) const noexcept {
  static const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  // Rounded inwards to spare pages shared with neighbouring text: with 4096-byte pages, 5000 to
  // 13000 releases 8192 to 12288.
  const std::size_t from = (begin + page - 1) / page * page, to = std::min(end, size_) / page * page;
  if (data_ && from < to) madvise(const_cast<char*>(data_) + from, to - from, MADV_DONTNEED);  // advice only
}

MappedFile::~MappedFile() {
  // Before munmap, since the addresses may go to another mapping, which the handler must not cover
  // with zeros.
  lost_.unwatch();
  if (data_) munmap(const_cast<char*>(data_), size_);
  if (fd_ >= 0) close(fd_);
}

}  // namespace columns
