#pragma once
// Timed sequences as C++20 coroutines.
//
//   Engine::Routine Vehicle::Crash() {
//     co_await Engine::Wait(0.1f);          // game time
//     ...
//     co_await Engine::NextFrame();
//     co_await Engine::WaitRealtime(0.5f);   // ignores the time scale
//     co_await Engine::WaitUntil([this] { return landed; });
//   }
//   StartCoroutine(Crash());   or   StartCoroutine("Crash") when registered
//
// The body runs at once, inside StartCoroutine, up to its first wait. A wait of
// 0 s or NextFrame() resumes after the per-frame rules of the next frame; a
// game-time wait of t resumes on the first frame whose game time is t past the
// start of the frame after the one that began the wait; WaitRealtime counts
// real time the same way; WaitUntil is checked once per frame after the
// per-frame rules. Awaiting a Coroutine (the handle StartCoroutine returns)
// resumes as soon as that sequence has ended.
//
// A sequence stops when its behaviour is destroyed or its object deactivated,
// or by StopCoroutine/StopAllCoroutines; it keeps running while the behaviour
// is merely disabled. A lambda coroutine must not capture by value (the lambda
// object dies before the sequence resumes): use a member function or pass what
// it needs as parameters.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace Engine {

/// Handle of a running sequence, returned by StartCoroutine. Empty when the
/// sequence could not be started.
class Coroutine {
 public:
  Coroutine() = default;
  explicit Coroutine(uint64_t id) : id_(id) {}
  uint64_t id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  friend bool operator==(Coroutine, Coroutine) = default;

 private:
  uint64_t id_ = 0;
};

namespace detail {
/// What a suspended sequence waits for.
struct WaitRequest {
  enum class Kind : uint8_t { NextFrame, GameTime, RealTime, Until, Sequence };
  Kind kind = Kind::NextFrame;
  double seconds = 0;
  std::function<bool()> until;
  uint64_t sequence = 0;
};
}  // namespace detail

/// The return type of a timed sequence.
class Routine {
 public:
  struct promise_type {
    detail::WaitRequest wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  /// Hands the coroutine frame over (to the scheduler).
  Handle release() { return std::exchange(handle_, nullptr); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

namespace detail {
// g++ 12 destroys the temporaries of a co_await expression twice: the awaiter
// and any closure built in it. So everything that appears there is trivially
// destructible (destroying it twice does nothing), and the condition of
// WaitUntil/WaitWhile becomes a std::function only inside the promise.
struct WaitAwaiter {
  WaitRequest::Kind kind;
  double seconds;
  uint64_t sequence;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { h.promise().wait = WaitRequest{kind, seconds, {}, sequence}; }
  void await_resume() const noexcept {}
};

template <class Condition>
struct UntilAwaiter {
  static_assert(std::is_trivially_destructible_v<Condition>,
                "a WaitUntil/WaitWhile condition must be trivially destructible (capture `this` or plain "
                "values, not Refs, strings or containers): the compiler destroys it twice");
  Condition condition;
  bool whileHolds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    std::function<bool()> until;
    if (whileHolds) {
      until = [c = condition] { return !c(); };
    } else {
      until = condition;
    }
    h.promise().wait = WaitRequest{WaitRequest::Kind::Until, 0, std::move(until), 0};
  }
  void await_resume() const noexcept {}
};
static_assert(std::is_trivially_destructible_v<WaitAwaiter>);
}  // namespace detail

/// Waits `seconds` of game time (scaled); 0 or less waits one frame.
inline detail::WaitAwaiter Wait(float seconds) {
  return {seconds > 0 ? detail::WaitRequest::Kind::GameTime : detail::WaitRequest::Kind::NextFrame, seconds, 0};
}
/// Waits `seconds` of real time (ignores the time scale).
inline detail::WaitAwaiter WaitRealtime(float seconds) { return {detail::WaitRequest::Kind::RealTime, seconds, 0}; }
/// Resumes after the per-frame rules of the next frame.
inline detail::WaitAwaiter NextFrame() { return {detail::WaitRequest::Kind::NextFrame, 0, 0}; }
/// Resumes on the first frame, checked after the per-frame rules, when `condition` holds.
template <class Condition>
detail::UntilAwaiter<Condition> WaitUntil(Condition condition) {
  return {condition, false};
}
/// Resumes on the first frame when `condition` no longer holds.
template <class Condition>
detail::UntilAwaiter<Condition> WaitWhile(Condition condition) {
  return {condition, true};
}
/// Awaiting a started sequence resumes once it has ended.
inline detail::WaitAwaiter operator co_await(Coroutine other) {
  return {detail::WaitRequest::Kind::Sequence, 0, other.id()};
}

}  // namespace Engine
