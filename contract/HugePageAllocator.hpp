// An allocator that asks for transparent huge pages for large buffers, where
// the system offers them. A fresh buffer of millions of numbers otherwise
// costs a page fault per 4 KiB, which can cost more than filling it. resize()
// leaves new numbers unwritten, for the code that fills them next.
//
//   std::vector<double, HugePageAllocator<double>> xs;
//   xs.resize(n);   // not zeroed
//   for (std::size_t i = 0; i < n; ++i) xs[i] = f(i);
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>

namespace quillgraph {

template <class T>
struct HugePageAllocator {
  using value_type = T;
  static constexpr std::size_t huge = std::size_t{2} << 20;

  HugePageAllocator() = default;
  template <class U>
  HugePageAllocator(const HugePageAllocator<U>&) noexcept {}  // NOLINT(google-explicit-constructor)

  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    const std::size_t bytes = n * sizeof(T);
    if (bytes < huge) {
      if (void* p = std::malloc(bytes ? bytes : 1)) return static_cast<T*>(p);
      throw std::bad_alloc();
    }
    // malloc, not aligned_alloc: blocks aligned to 2 MiB fragment the heap so
    // that freed ones are not reused, and a long-running program grows. The
    // advice covers the whole huge pages inside the block.
    void* p = std::malloc(bytes);
    if (!p) throw std::bad_alloc();
    const auto start = (reinterpret_cast<std::uintptr_t>(p) + huge - 1) / huge * huge;
    const auto end = (reinterpret_cast<std::uintptr_t>(p) + bytes) / huge * huge;
    if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);  // only advice
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t) noexcept { std::free(p); }
  // resize() leaves new elements default-initialised, so numbers are not
  // written twice: once with zeros, then with their values.
  template <class U, class... A>
  void construct(U* p, A&&... args) {
    if constexpr (sizeof...(A) == 0)
      ::new (static_cast<void*>(p)) U;
    else
      ::new (static_cast<void*>(p)) U(std::forward<A>(args)...);
  }

  friend bool operator==(const HugePageAllocator&, const HugePageAllocator&) noexcept { return true; }
};

}  // namespace quillgraph
