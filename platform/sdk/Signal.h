#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Sdk {

/// Ends a subscription when it goes away, so a callback never outlives the
/// object that subscribed it. Movable, not copyable.
class Subscription {
public:
  Subscription() = default;
  explicit Subscription(std::function<void()> cancel) : _cancel(std::move(cancel)) {}
  Subscription(Subscription&& other) noexcept : _cancel(std::exchange(other._cancel, nullptr)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      _cancel = std::exchange(other._cancel, nullptr);
    }
    return *this;
  }
  ~Subscription() { Reset(); }
  /// Ends the subscription now.
  void Reset() {
    if (_cancel) std::exchange(_cancel, nullptr)();
  }

private:
  std::function<void()> _cancel;
};

/// A callback list of an SDK ("ad ready", "video closed"). Handlers run in
/// subscription order; one that unsubscribes while the event runs is skipped
/// from then on. The list may die before its subscriptions.
template <class... Args>
class Signal {
public:
  Signal() : _handlers(std::make_shared<List>()) {}
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> handler) {
    const std::uint64_t id = _nextId++;
    _handlers->push_back({id, std::make_shared<std::function<void(Args...)>>(std::move(handler))});
    std::weak_ptr<List> list = _handlers;
    return Subscription([list, id] {
      if (auto handlers = list.lock()) std::erase_if(*handlers, [id](const Entry& e) { return e.id == id; });
    });
  }

  /// Calls every handler subscribed when the call starts and still subscribed.
  void operator()(Args... args) const {
    const List snapshot = *_handlers;
    for (const auto& entry : snapshot) {
      const bool stillThere =
          std::any_of(_handlers->begin(), _handlers->end(), [&](const Entry& e) { return e.id == entry.id; });
      if (stillThere) (*entry.handler)(args...);
    }
  }

  std::size_t size() const { return _handlers->size(); }

private:
  struct Entry {
    std::uint64_t id;
    std::shared_ptr<std::function<void(Args...)>> handler;
  };
  using List = std::vector<Entry>;
  std::shared_ptr<List> _handlers;
  std::uint64_t _nextId = 1;
};

}  // namespace Sdk
