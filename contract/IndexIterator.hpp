// A random-access iterator over a sequence that gives element i by value
// (owner[i]), for sequences that compute or fetch their elements.
#pragma once

#include <compare>
#include <cstddef>
#include <iterator>
#include <utility>

namespace quillgraph {

// Holds a pointer to a sequence and a position in it; moving changes the position alone, and
// reading calls the sequence's own operator[] at that moment. The sequence must therefore stay
// alive, at the same address, while its iterators are read. Comparisons and differences look at
// positions only, so both sides must come from the same sequence.
template <class Owner>
class IndexIterator {
 public:
  using iterator_concept = std::random_access_iterator_tag;
  using iterator_category = std::random_access_iterator_tag;
  using value_type = double;
  using difference_type = std::ptrdiff_t;
  using reference = double;
  using pointer = void;

  // With its null owner such an iterator can be compared or assigned to, but must not be read.
  IndexIterator() noexcept = default;
  IndexIterator(const Owner* owner, std::size_t i) noexcept : owner_(owner), i_(i) {}

  double operator*() const noexcept(noexcept(std::declval<const Owner&>()[0])) { return (*owner_)[i_]; }
  double operator[](difference_type n) const noexcept(noexcept(std::declval<const Owner&>()[0])) {
    // A negative n becomes a huge unsigned number and the sum wraps round: from position 5, n = -2
    // reads element 3.
    return (*owner_)[i_ + static_cast<std::size_t>(n)];
  }

  IndexIterator& operator++() noexcept { return ++i_, *this; }
  IndexIterator operator++(int) noexcept { auto old = *this; ++i_; return old; }
  IndexIterator& operator--() noexcept { return --i_, *this; }
  IndexIterator operator--(int) noexcept { auto old = *this; --i_; return old; }
  IndexIterator& operator+=(difference_type n) noexcept { return i_ += static_cast<std::size_t>(n), *this; }
  IndexIterator& operator-=(difference_type n) noexcept { return i_ -= static_cast<std::size_t>(n), *this; }
  friend IndexIterator operator+(IndexIterator it, difference_type n) noexcept { return it += n; }
  friend IndexIterator operator+(difference_type n, IndexIterator it) noexcept { return it += n; }
  friend IndexIterator operator-(IndexIterator it, difference_type n) noexcept { return it -= n; }
  friend difference_type operator-(IndexIterator a, IndexIterator b) noexcept {
    // The subtraction wraps when a lies before b, and the cast restores the sign: positions 2 and
    // 5 give -3.
    return static_cast<difference_type>(a.i_ - b.i_);
  }
  friend bool operator==(IndexIterator a, IndexIterator b) noexcept { return a.i_ == b.i_; }
  friend std::strong_ordering operator<=>(IndexIterator a, IndexIterator b) noexcept { return a.i_ <=> b.i_; }

 private:
  const Owner* owner_ = nullptr;
  std::size_t i_ = 0;
};

}  // namespace quillgraph
