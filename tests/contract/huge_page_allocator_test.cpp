/*
 * Checks that HugePageAllocator serves both std::vector and direct calls: blocks of very different
 * sizes hold their data, a freed block can be handed out again, and an impossible count throws.
 */
#include "contract/HugePageAllocator.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <new>
#include <vector>

namespace quillgraph {
namespace {

TEST(HugePageAllocator, HoldsSmallAndLargeVectorsLikeTheStandardOne) {
  for (std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{1000}, std::size_t{3} << 20}) {
    SCOPED_TRACE(n);
    std::vector<double, HugePageAllocator<double>> v;
    v.resize(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<double>(i) * 0.5;
    // Goes one past the resized length, so the vector usually has to move to a larger block, and
    // the check of v[n - 1] then reads moved data.
    v.push_back(-1);
    ASSERT_EQ(v.size(), n + 1);
    EXPECT_EQ(v.back(), -1);
    if (n > 0) {
      EXPECT_EQ(v[n - 1], static_cast<double>(n - 1) * 0.5);
    }
    const std::vector<double, HugePageAllocator<double>> copy = v;
    EXPECT_EQ(copy, v);
  }
}

TEST(HugePageAllocator, ABlockFreedIsTheNextOfItsSizeAndKeepsWorking) {
  HugePageAllocator<double> a;
  const std::size_t n = std::size_t{3} << 20;
  double* first = a.allocate(n);
  first[0] = 1;
  first[n - 1] = 2;
  a.deallocate(first, n);
  double* again = a.allocate(n);
  // The same address is expected only where huge pages are mapped; elsewhere the new block just
  // has to work.
  if (detail::huge_pages_mapped) {
    EXPECT_EQ(again, first);
  }
  double* other = a.allocate(n + 4096);  // another size: a block of its own
  EXPECT_NE(other, again);
  for (std::size_t i = 0; i < n; i += 4096) again[i] = static_cast<double>(i);
  other[n + 4095] = 3;
  EXPECT_EQ(again[4096], 4096.0);
  a.deallocate(other, n + 4096);
  a.deallocate(again, n);
}

TEST(HugePageAllocator, ASizeBeyondMemoryIsBadAlloc) {
  HugePageAllocator<double> a;
  // A quarter of the largest size_t, times eight bytes for a double, is about twice what size_t
  // can hold. The exception derives from std::bad_alloc.
  EXPECT_THROW(a.allocate(static_cast<std::size_t>(-1) / 4), std::bad_array_new_length);
}

}  // namespace
}  // namespace quillgraph
