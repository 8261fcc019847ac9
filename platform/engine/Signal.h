#pragma once
// Signals with scoped subscriptions: a callback never outlives its owner.
//
//   Engine::Signal<int> changed;
//   Engine::Connection c = changed.Subscribe([](int v) { ... });
//   changed.Emit(3);   // calls every live subscriber, in subscription order
//
// Dropping the Connection unsubscribes. Subscribing or unsubscribing from inside
// a callback is safe: a subscriber added during an emission is first called by
// the next one; one removed during an emission is not called again.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

/// Scoped subscription: unsubscribes when destroyed or on Disconnect().
class Connection {
 public:
  Connection() = default;
  explicit Connection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
  Connection(Connection&& o) noexcept : disconnect_(std::exchange(o.disconnect_, nullptr)) {}
  Connection& operator=(Connection&& o) noexcept {
    if (this != &o) {
      Disconnect();
      disconnect_ = std::exchange(o.disconnect_, nullptr);
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { Disconnect(); }
  /// Ends the subscription now; safe to call twice.
  void Disconnect() {
    if (disconnect_) std::exchange(disconnect_, nullptr)();
  }
  /// True while subscribed.
  bool connected() const { return static_cast<bool>(disconnect_); }

 private:
  std::function<void()> disconnect_;
};

template <class... Args>
class Signal {
 public:
  using Callback = std::function<void(Args...)>;

  Signal() : state_(std::make_shared<State>()) {}
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  /// Adds a subscriber; it stays until the returned Connection goes.
  [[nodiscard]] Connection Subscribe(Callback fn) {
    uint64_t id = ++state_->nextId;
    state_->slots.push_back({id, std::make_shared<Callback>(std::move(fn))});
    std::weak_ptr<State> weak = state_;
    return Connection([weak, id] {
      if (auto s = weak.lock()) {
        for (auto& slot : s->slots)
          if (slot.id == id) slot.fn.reset();
        s->dirty = true;
      }
    });
  }

  /// Calls every subscriber in order.
  void Emit(Args... args) {
    auto keep = state_;
    size_t n = keep->slots.size();
    for (size_t i = 0; i < n; ++i) {
      std::shared_ptr<Callback> fn = keep->slots[i].fn;
      if (fn) (*fn)(args...);
    }
    if (keep->dirty) {
      std::erase_if(keep->slots, [](const Slot& s) { return !s.fn; });
      keep->dirty = false;
    }
  }

  /// Number of live subscribers.
  size_t size() const {
    size_t n = 0;
    for (auto& s : state_->slots) n += s.fn ? 1 : 0;
    return n;
  }

 private:
  struct Slot {
    uint64_t id;
    std::shared_ptr<Callback> fn;
  };
  struct State {
    std::vector<Slot> slots;
    uint64_t nextId = 0;
    bool dirty = false;
  };
  std::shared_ptr<State> state_;
};

}  // namespace Engine
