// A file's bytes, mapped read-only into memory.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/columns/LostPages.hpp"

namespace columns {

class MappedFile {
 public:
  // Throws ReadError naming the file when it cannot be opened or mapped.
  explicit MappedFile(const std::string& path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::string_view text() const noexcept { return {data_ ? data_ : "", size_}; }

  // Whether the file is now shorter than its mapping, or was while it was
  // read. Reads past its new end give zeros (see LostPages.hpp), so a reader
  // checks this before going over the text again, and after.
  bool shrunk() const noexcept;

  // Lets go of the memory behind the whole pages of text[begin, end), which
  // a reader is done with for now: reading them again maps them again from
  // the file. Unmapping a large file at the end costs less this way, spread
  // over the reading.
  void release(std::size_t begin, std::size_t end) const noexcept;

 private:
  int fd_ = -1;
  const char* data_ = nullptr;
  std::size_t size_ = 0;
  detail::LostPages lost_;
};

}  // namespace columns
