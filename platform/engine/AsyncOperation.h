#pragma once
// Progress of an asynchronous scene load or unload. Copies share one state.

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class AsyncOperation {
 public:
  AsyncOperation() : state_(std::make_shared<State>()) {}
  /// True once the load or unload has taken effect (or failed).
  bool isDone() const { return state_->done; }
  /// 0 until done, then 1.
  float progress() const { return state_->done ? 1.0f : 0.0f; }
  /// True when it took effect; false while pending or after a failure.
  bool succeeded() const { return state_->succeeded; }
  /// Calls `fn` once done (at once if already done).
  void OnCompleted(std::function<void(const AsyncOperation&)> fn) const {
    if (state_->done) fn(*this);
    else state_->callbacks.push_back(std::move(fn));
  }
  /// Marks the operation done and runs its completion callbacks (the engine).
  void Complete(bool succeeded) const {
    if (state_->done) return;
    state_->done = true;
    state_->succeeded = succeeded;
    auto callbacks = std::move(state_->callbacks);
    for (auto& fn : callbacks) fn(*this);
  }

 private:
  struct State {
    bool done = false;
    bool succeeded = false;
    std::vector<std::function<void(const AsyncOperation&)>> callbacks;
  };
  std::shared_ptr<State> state_;
};

}  // namespace Engine
