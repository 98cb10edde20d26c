/*
 * Reads and sets the calling thread's CPU affinity through dynamically sized CPU sets. Both
 * directions build their masks in `CpuSet`, whose allocation can fail, so `set` is tested before
 * use. The count is taken from the list and falls back to 1.
 */
#include "platform/quillgraph/Processors.hpp"

#include <sched.h>

namespace quillgraph {

namespace {

// A CPU set big enough for `cpus` processors, freed at the end.
struct CpuSet {
  explicit CpuSet(int cpus) : bytes(CPU_ALLOC_SIZE(static_cast<std::size_t>(cpus))), set(CPU_ALLOC(static_cast<std::size_t>(cpus))) {
    if (set) CPU_ZERO_S(bytes, set);
  }
  ~CpuSet() {
    if (set) CPU_FREE(set);
  }
  // A copy would free the same set twice.
  CpuSet(const CpuSet&) = delete;
  CpuSet& operator=(const CpuSet&) = delete;
  std::size_t bytes;
  cpu_set_t* set;
};

constexpr int max_cpus = 1 << 16;

}  // namespace

std::vector<int> usable_processor_list() {
  // The set doubles from 1024 to 65536 processors until the kernel accepts its size; past that the
  // list is empty.
  for (int cpus = 1024; cpus <= max_cpus; cpus *= 2) {
    const CpuSet s(cpus);
    if (!s.set) return {};
    if (sched_getaffinity(0, s.bytes, s.set) != 0) continue;  // EINVAL: the kernel's mask is larger
    std::vector<int> list;
    for (int c = 0; c < cpus; ++c)
      if (CPU_ISSET_S(static_cast<std::size_t>(c), s.bytes, s.set)) list.push_back(c);
    return list;
  }
  return {};
}

std::size_t usable_processors() noexcept {
  try {
    const std::size_t n = usable_processor_list().size();
    return n > 0 ? n : 1;
  } catch (...) {
    return 1;
  }
}

void start_on(int cpu, const std::vector<int>& allowed) noexcept {
  int largest = cpu;
  for (int c : allowed) largest = c > largest ? c : largest;
  if (cpu < 0 || largest >= max_cpus) return;
  const CpuSet one(largest + 1), all(largest + 1);
  if (!one.set || !all.set) return;
  CPU_SET_S(static_cast<std::size_t>(cpu), one.bytes, one.set);
  for (int c : allowed) CPU_SET_S(static_cast<std::size_t>(c), all.bytes, all.set);
  // The first call forces the move; the second widens the mask again, and is skipped when the
  // first was refused.
  if (sched_setaffinity(0, one.bytes, one.set) == 0) sched_setaffinity(0, all.bytes, all.set);
}

}  // namespace quillgraph
