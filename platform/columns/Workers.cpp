/*
 * Shares the pieces of one job among helper threads and the caller. start() publishes the job
 * under the mutex and raises generation_, which wakes the helpers waiting in serve(); finish() has
 * the caller take pieces as well, then waits until every helper has reported back.
 */
#include "platform/columns/Workers.hpp"

#include <sched.h>

#include <stdexcept>

#include "platform/quillgraph/Processors.hpp"

namespace columns {

Workers::Workers(std::size_t threads) {
  if (threads <= 1) return;
  // Each helper starts on a processor of its own, away from this thread's.
  const std::vector<int> allowed = quillgraph::usable_processor_list();
  std::vector<int> others;
  const int here = sched_getcpu();
  for (int c : allowed)
    if (c != here) others.push_back(c);
  for (std::size_t k = 1; k < threads; ++k) {
    // Helpers beyond the number of other processors wrap round: with two others, helpers 1, 2 and
    // 3 start on the first, second and first.
    const int cpu = others.empty() ? -1 : others[(k - 1) % others.size()];
    helpers_.emplace_back([this, cpu, allowed] {
      if (cpu >= 0) quillgraph::start_on(cpu, allowed);
      serve();
    });
  }
}

Workers::~Workers() {
  try {
    finish();
  } catch (...) {  // nobody is left to hear of it
  }
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  start_.notify_all();
}

void Workers::take_pieces() {
  // fetch_add hands each index to one thread. A piece that throws does not stop the rest.
  for (std::size_t k; (k = next_.fetch_add(1)) < tasks_;) {
    try {
      (*job_)(k);
    } catch (...) {
      std::lock_guard lock(mutex_);
      if (!error_) error_ = std::current_exception();
    }
  }
}

void Workers::serve() {
  std::uint64_t seen = 0;
  while (true) {
    {
      std::unique_lock lock(mutex_);
      // Comparing generations keeps a helper from running one job twice or missing a wake-up sent
      // before it waited.
      start_.wait(lock, [&] { return stop_ || generation_ != seen; });
      if (stop_) return;
      seen = generation_;
    }
    take_pieces();
    std::lock_guard lock(mutex_);
    // busy_ counts helpers, not pieces: even one that found no piece left must report, or the next
    // start() could reset next_ and job_ under it.
    if (--busy_ == 0) done_.notify_all();
  }
}

void Workers::run(std::size_t tasks, const std::function<void(std::size_t)>& job) {
  start(tasks, job);
  finish();
}

void Workers::start(std::size_t tasks, const std::function<void(std::size_t)>& job) {
  if (started_) throw std::logic_error("Workers::start: the last job is not finished");
  started_ = true;
  {
    std::lock_guard lock(mutex_);
    job_ = &job;
    tasks_ = tasks;
    next_.store(0);
    busy_ = helpers_.size();
    error_ = nullptr;
    if (!helpers_.empty()) ++generation_;
  }
  if (!helpers_.empty()) start_.notify_all();
}

void Workers::finish() {
  if (!started_) return;
  started_ = false;
  take_pieces();
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return busy_ == 0; });
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

}  // namespace columns
