// A file with given contents, removed at the end of the test.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace testing_support {

// The file exists from construction until the object is destroyed, so whatever opens it by path
// must do so within that time.
class TempFile {
 public:
  explicit TempFile(const std::string& contents) {
    const char* dir = std::getenv("TMPDIR");
    // mkstemp writes the unique name over the six X's in place, hence a mutable string. An empty
    // TMPDIR counts as unset.
    std::string pattern = std::string(dir && *dir ? dir : "/tmp") + "/quill-test-XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) throw std::runtime_error("mkstemp failed");
    path_ = pattern;
    for (std::size_t done = 0; done < contents.size();) {
      const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::close(fd);
  }
  ~TempFile() { ::unlink(path_.c_str()); }
  // A copy would hold the same path and unlink the file while the other object still needs it.
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  const std::string& path() const noexcept { return path_; }

 private:
  std::string path_;
};

}  // namespace testing_support
