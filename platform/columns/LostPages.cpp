/*
 * Turns a bus error in a watched mapping into a read of zeros. watch() claims a slot in a fixed
 * table; the SIGBUS handler looks the faulting address up there, puts zero pages over the rest of
 * the mapping and sets the slot's lost flag, which any() reads. One handler serves the whole
 * process, installed by the first watch().
 */
#include "platform/columns/LostPages.hpp"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <mutex>

namespace columns::detail {

namespace {

// Read by the signal handler: lock-free atomics only.
struct Watched {
  std::atomic<const char*> data{nullptr};
  std::atomic<std::size_t> size{0};
  std::atomic<bool> lost{false};
};
constexpr int watched_count = 64;
Watched watched[watched_count];
std::atomic<bool> slot_taken[watched_count];
std::uintptr_t page_size = 4096;
struct sigaction before;

void on_bus_error(int signal, siginfo_t* info, void* context) {
  const char* at = static_cast<const char*>(info->si_addr);
  for (Watched& w : watched) {
    const char* data = w.data.load(std::memory_order_acquire);
    const std::size_t size = w.size.load(std::memory_order_acquire);
    if (!data || at < data || at >= data + size) continue;
    // Zeros from the page that faulted to the end of the mapping: the file
    // ends before that page.
    const auto from = reinterpret_cast<std::uintptr_t>(at) & ~(page_size - 1);
    // With pages of 4096 bytes, a mapping of 10000 and a fault at byte 5000, the zeros cover bytes
    // 4096 up to 12288.
    const auto to = (reinterpret_cast<std::uintptr_t>(data) + size + page_size - 1) & ~(page_size - 1);
    if (mmap(reinterpret_cast<void*>(from), to - from, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) !=
        MAP_FAILED) {
      w.lost.store(true, std::memory_order_release);
      return;  // the read is done again, on the zeros
    }
    break;
  }
  // Not ours: the handler there was before, or the default action.
  if (before.sa_flags & SA_SIGINFO) {
    before.sa_sigaction(signal, info, context);
  } else if (before.sa_handler != SIG_IGN && before.sa_handler != SIG_DFL) {
    before.sa_handler(signal);
  } else {
    sigaction(SIGBUS, &before, nullptr);
    // SIGBUS is blocked while its handler runs, so the raised signal arrives under the restored
    // action once this returns.
    raise(signal);
  }
}

void install() {
  if (const long p = sysconf(_SC_PAGESIZE); p > 0) page_size = static_cast<std::uintptr_t>(p);
  struct sigaction action {};
  action.sa_sigaction = on_bus_error;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  sigaction(SIGBUS, &action, &before);
}

}  // namespace

void LostPages::watch(const char* data, std::size_t size) noexcept {
  unwatch();
  static std::once_flag installed;
  try {
    std::call_once(installed, install);
  } catch (...) {
    return;
  }
  for (int k = 0; k < watched_count; ++k) {
    bool free = false;
    // The exchange lets just one thread have a free slot. When all are taken, slot_ stays -1 and
    // any() gives false.
    if (slot_taken[k].compare_exchange_strong(free, true)) {
      watched[k].lost.store(false, std::memory_order_relaxed);
      watched[k].size.store(size, std::memory_order_release);
      // data goes in last, because the handler passes over a slot whose data is null and so
      // doesn't use a size not yet set.
      watched[k].data.store(data, std::memory_order_release);
      slot_ = k;
      return;
    }
  }
}

void LostPages::unwatch() noexcept {
  if (slot_ < 0) return;
  watched[slot_].data.store(nullptr, std::memory_order_release);
  watched[slot_].size.store(0, std::memory_order_release);
  // Freed only after it is cleared, or another thread's watch() could fill the slot and have its
  // entry wiped.
  slot_taken[slot_].store(false, std::memory_order_release);
  slot_ = -1;
}

bool LostPages::any() const noexcept { return slot_ >= 0 && watched[slot_].lost.load(std::memory_order_acquire); }

}  // namespace columns::detail
