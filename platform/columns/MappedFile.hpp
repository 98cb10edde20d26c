// A file's bytes, mapped read-only into memory.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace columns {

class MappedFile {
 public:
  // Throws ReadError naming the file when it cannot be opened or mapped.
  explicit MappedFile(const std::string& path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::string_view text() const noexcept { return {data_ ? data_ : "", size_}; }

  // Whether the file is now shorter than its mapping: reading past its new
  // end would fault, so a reader checks before going over the text again.
  bool shrunk() const noexcept;

 private:
  int fd_ = -1;
  const char* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace columns
