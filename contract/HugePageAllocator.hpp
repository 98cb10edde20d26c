// An allocator that gives buffers of 2 MiB and more mappings of their own,
// backed by transparent huge pages where the system offers them (see
// HugePages.hpp). resize() leaves new numbers unwritten, for the code that
// fills them next.
//
//   std::vector<double, HugePageAllocator<double>> xs;
//   xs.resize(n);   // not zeroed
//   for (std::size_t i = 0; i < n; ++i) xs[i] = f(i);
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>

#include "contract/HugePages.hpp"

namespace quillgraph {

template <class T>
struct HugePageAllocator {
  using value_type = T;
  static constexpr std::size_t huge = detail::huge_page;

  HugePageAllocator() = default;
  template <class U>
  HugePageAllocator(const HugePageAllocator<U>&) noexcept {}  // NOLINT(google-explicit-constructor)

  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    const std::size_t bytes = n * sizeof(T);
    if (bytes < huge || !detail::huge_pages_mapped) {
      if (void* p = std::malloc(bytes ? bytes : 1)) return static_cast<T*>(p);
      throw std::bad_alloc();
    }
    return static_cast<T*>(detail::map_huge(bytes));
  }
  void deallocate(T* p, std::size_t n) noexcept {
    const std::size_t bytes = n * sizeof(T);
    if (bytes < huge || !detail::huge_pages_mapped)
      std::free(p);
    else
      detail::unmap_huge(p, bytes);
  }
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
