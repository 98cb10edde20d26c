// Reading a mapped file that shrinks meanwhile: a read past its new end is a
// bus error (SIGBUS) that would end the process. While a mapping is watched,
// such a read gets zeros instead, and the mapping is marked, so that the
// reader reports the change. Other bus errors go where they went before.
#pragma once

#include <cstddef>

namespace columns::detail {

class LostPages {
 public:
  LostPages() = default;
  ~LostPages() { unwatch(); }
  LostPages(const LostPages&) = delete;
  LostPages& operator=(const LostPages&) = delete;

  // Watches [data, data + size), a read-only mapping of a file, until
  // unwatch(); beyond a fixed number of watched mappings, it is not watched.
  void watch(const char* data, std::size_t size) noexcept;
  void unwatch() noexcept;

  // Whether a read went past the file's end while it was watched.
  bool any() const noexcept;

 private:
  int slot_ = -1;
};

}  // namespace columns::detail
