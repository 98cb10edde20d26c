// A callable held by reference, its kind erased: what std::function does for
// a call that does not keep it, with no <functional> and no allocation. The
// callable must outlive the Callback (a lambda given as an argument does).
#pragma once

#include <type_traits>

namespace quillgraph::detail {

template <class Signature>
class Callback;

template <class R, class... A>
class Callback<R(A...)> {
 public:
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Callback> && std::is_invocable_r_v<R, const F&, A...>)
  Callback(const F& f) noexcept  // NOLINT(google-explicit-constructor)
      : object_(&f), call_([](const void* object, A... a) -> R { return (*static_cast<const F*>(object))(a...); }) {}

  R operator()(A... a) const { return call_(object_, a...); }

 private:
  const void* object_;
  R (*call_)(const void*, A...);
};

}  // namespace quillgraph::detail
