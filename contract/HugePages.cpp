#include "contract/HugePages.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <mutex>
#include <new>
#include <utility>

namespace quillgraph::detail {

namespace {

std::size_t mapped_length(std::size_t bytes) noexcept {
  static const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return (bytes + page - 1) / page * page;
}

// The blocks kept for reuse: at most a few, and at most 64 MiB in all.
class Kept {
 public:
  void* take(std::size_t length) {
    std::lock_guard lock(mutex_);
    for (Block& b : blocks_)
      if (b.start && b.length == length) {
        total_ -= length;
        return std::exchange(b.start, nullptr);
      }
    return nullptr;
  }
  bool keep(void* start, std::size_t length) {
    std::lock_guard lock(mutex_);
    if (total_ + length > limit) return false;
    for (Block& b : blocks_)
      if (!b.start) {
        b = {start, length};
        total_ += length;
        return true;
      }
    return false;
  }

 private:
  static constexpr std::size_t limit = std::size_t{64} << 20;
  struct Block {
    void* start = nullptr;
    std::size_t length = 0;
  };
  std::mutex mutex_;
  Block blocks_[4];
  std::size_t total_ = 0;
};

// Never destroyed: buffers may be freed while static objects are destroyed.
Kept& kept() {
  static Kept* k = new Kept;
  return *k;
}

void* fresh_mapping(std::size_t length) {
  void* raw = mmap(nullptr, length + huge_page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) throw std::bad_alloc();
  // Trimmed to start on a huge-page boundary, so that every whole 2 MiB of
  // it can be one huge page.
  const auto first = reinterpret_cast<std::uintptr_t>(raw);
  const auto start = (first + huge_page - 1) / huge_page * huge_page;
  if (start > first) munmap(raw, start - first);
  munmap(reinterpret_cast<void*>(start + length), first + huge_page - start);
  madvise(reinterpret_cast<void*>(start), length, MADV_HUGEPAGE);  // only advice
  return reinterpret_cast<void*>(start);
}

}  // namespace

void* map_huge(std::size_t bytes) {
  if (bytes > static_cast<std::size_t>(-1) / 2) throw std::bad_alloc();
  const std::size_t length = mapped_length(bytes);
  void* start = kept().take(length);
  return start ? start : fresh_mapping(length);
}

void unmap_huge(void* p, std::size_t bytes) noexcept {
  const std::size_t length = mapped_length(bytes);
  if (!kept().keep(p, length)) munmap(p, length);
}

}  // namespace quillgraph::detail
