// The one owner of an object of a class with a virtual destructor, as a
// std::unique_ptr is, without <memory>: the host's public headers hold
// graphics through it. A std::unique_ptr of a kind convertible to T hands its
// object over: `Owned<Canvas> c = std::make_unique<BrailleCanvas>(4, 2);`.
#pragma once

#include <concepts>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace quillgraph {

template <class T>
class Owned {
 public:
  Owned() noexcept = default;
  Owned(std::nullptr_t) noexcept {}  // NOLINT(google-explicit-constructor)
  explicit Owned(T* object) noexcept : object_(object) {}
  template <class U>
    requires std::convertible_to<U*, T*>
  Owned(Owned<U>&& other) noexcept : object_(other.release()) {}  // NOLINT(google-explicit-constructor)
  template <class P>
    requires(!std::is_reference_v<P> && requires(P& p) {
      { p.release() } -> std::convertible_to<T*>;
    })
  Owned(P&& owner) noexcept : object_(owner.release()) {}  // NOLINT(google-explicit-constructor)
  Owned(Owned&& other) noexcept : object_(other.release()) {}
  Owned& operator=(Owned&& other) noexcept {
    reset(other.release());
    return *this;
  }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  ~Owned() { delete object_; }

  T* get() const noexcept { return object_; }
  T& operator*() const noexcept { return *object_; }
  T* operator->() const noexcept { return object_; }
  explicit operator bool() const noexcept { return object_ != nullptr; }
  T* release() noexcept { return std::exchange(object_, nullptr); }
  void reset(T* object = nullptr) noexcept { delete std::exchange(object_, object); }

  friend bool operator==(const Owned& a, std::nullptr_t) noexcept { return a.object_ == nullptr; }

 private:
  T* object_ = nullptr;
};

}  // namespace quillgraph
