// A pipe whose writing end a thread fills with a text, then closes.
#pragma once

#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <string>
#include <thread>

namespace testing_support {

class Pipe {
 public:
  explicit Pipe(std::string text) : text_(std::move(text)) {
    std::signal(SIGPIPE, SIG_IGN);  // a reader that stops early must not end the test
    if (pipe(fds_) != 0) throw std::runtime_error("pipe failed");
    writer_ = std::thread([this] {
      for (std::size_t done = 0; done < text_.size();) {
        const ssize_t n = ::write(fds_[1], text_.data() + done, text_.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
      }
      ::close(fds_[1]);
    });
  }
  ~Pipe() {
    ::close(fds_[0]);  // a writer still blocked gets EPIPE and stops
    writer_.join();
  }
  int fd() const noexcept { return fds_[0]; }

 private:
  std::string text_;
  int fds_[2];
  std::thread writer_;
};

}  // namespace testing_support
