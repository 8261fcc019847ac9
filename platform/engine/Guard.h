#pragma once
// A failure thrown out of a behaviour's callback must not take the frame down:
// it becomes one error line naming the type, the callback and the object, and
// the frame goes on with the next behaviour. Costs nothing until something throws.

namespace Engine {

class Component;

namespace detail {
/// Logs the exception being handled; call only from inside a catch block.
void ReportCallbackFailure(const Component& component, const char* callback) noexcept;
}  // namespace detail

/// Runs `fn`, turning anything it throws into an error line.
template <class Fn>
inline void Guarded(const Component& component, const char* callback, Fn&& fn) noexcept {
  try {
    fn();
  } catch (...) {
    detail::ReportCallbackFailure(component, callback);
  }
}

}  // namespace Engine
