// The processors this process may run on, and where a new thread starts.
#pragma once

#include <cstddef>
#include <vector>

namespace quillgraph {

// The processors in the calling thread's CPU affinity mask (taskset,
// cgroups), by number; empty when the mask cannot be read.
std::vector<int> usable_processor_list();

// How many there are, at least 1; not the machine's count.
std::size_t usable_processors() noexcept;

// Moves the calling thread onto processor `cpu` at once, then lets it run on
// all of `allowed` again: a new thread otherwise often starts on its
// creator's processor and stays there, sharing it, for tens of milliseconds.
// Best effort: does nothing where the kernel refuses.
void start_on(int cpu, const std::vector<int>& allowed) noexcept;

}  // namespace quillgraph
