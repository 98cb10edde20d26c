// A few threads that run the pieces of one job at a time; the calling thread
// takes pieces too.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace columns {

class Workers {
 public:
  // `threads` in all, the caller's included.
  explicit Workers(std::size_t threads);
  ~Workers();
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;

  std::size_t threads() const noexcept { return helpers_.size() + 1; }

  // Runs job(0) ... job(tasks - 1), each once, and returns when all are done.
  // The first exception a piece throws is rethrown here.
  void run(std::size_t tasks, const std::function<void(std::size_t)>& job);

  // run() in two halves: start() sets the other threads on the pieces and
  // returns at once; finish() takes the pieces left and waits for the rest.
  // `job` must live until finish() returns; a started job must be finished.
  void start(std::size_t tasks, const std::function<void(std::size_t)>& job);
  void finish();
  bool started() const noexcept { return started_; }

 private:
  void serve();
  void take_pieces();

  std::vector<std::jthread> helpers_;
  std::mutex mutex_;
  std::condition_variable start_, done_;
  const std::function<void(std::size_t)>* job_ = nullptr;
  std::size_t tasks_ = 0, busy_ = 0;
  std::atomic<std::size_t> next_{0};
  std::uint64_t generation_ = 0;
  bool stop_ = false, started_ = false;
  std::exception_ptr error_;
};

}  // namespace columns
