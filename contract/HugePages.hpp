// Memory for buffers of 2 MiB and more, in mappings of their own that can be
// backed by transparent huge pages: a fresh buffer of millions of elements
// otherwise costs a page fault per 4 KiB, which can cost more than filling
// it. A few blocks freed last are kept for the next buffers of the same size,
// so that a program that builds such buffers over and over does not pay for
// fresh zeroed pages each time.
#pragma once

#include <cstddef>

namespace quillgraph::detail {

inline constexpr std::size_t huge_page = std::size_t{2} << 20;

// Under AddressSanitizer large buffers come from malloc like any other, so
// that reads and writes beyond them are still caught.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool huge_pages_mapped = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool huge_pages_mapped = false;
#else
inline constexpr bool huge_pages_mapped = true;
#endif
#else
inline constexpr bool huge_pages_mapped = true;
#endif

// At least `bytes` (>= huge_page), aligned to a huge page; std::bad_alloc when
// the system has no room.
void* map_huge(std::size_t bytes);
// Gives back a block of map_huge(bytes).
void unmap_huge(void* p, std::size_t bytes) noexcept;

}  // namespace quillgraph::detail
