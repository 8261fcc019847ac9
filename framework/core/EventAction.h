#pragma once
// A handler of announcements that can be compared: two actions are equal when
// they call the same function on the same target, so subscribing one twice is
// noticed and unsubscribing finds it. An action on a scene object or component
// holds it weakly: once the target is destroyed the action does nothing.

#include <any>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeindex>

#include "platform/engine/Ref.h"

namespace Kestrane {

class EventAction {
 public:
  /// The untyped payload of an announcement (empty for none).
  using Data = std::any;

  /// Calls `method` on `target`. `target` must outlive the subscription unless it
  /// is a scene object or component, which is held weakly.
  template <class C>
  static EventAction Of(C* target, void (C::*method)(const Data&)) {
    EventAction a;
    a._target = target;
    a._function = std::type_index(typeid(method));
    static_assert(sizeof(method) <= sizeof(a._key));
    std::memcpy(a._key, &method, sizeof(method));
    if constexpr (std::is_base_of_v<Engine::Trackable, C>) a._life = Engine::Ref<Engine::Trackable>(target);
    a._weak = std::is_base_of_v<Engine::Trackable, C>;
    a._call = [target, method](const Data& data) { (target->*method)(data); };
    return a;
  }

  /// Calls the free function `fn`.
  static EventAction Of(void (*fn)(const Data&)) {
    EventAction a;
    a._function = std::type_index(typeid(fn));
    static_assert(sizeof(fn) <= sizeof(a._key));
    std::memcpy(a._key, &fn, sizeof(fn));
    a._call = fn;
    return a;
  }

  /// True while the target exists (always for free functions and plain targets).
  bool alive() const { return !_weak || static_cast<bool>(_life); }

  /// Calls the handler with `data`, unless its target is gone.
  void operator()(const Data& data) const {
    if (alive()) _call(data);
  }

  /// Same target and same function.
  friend bool operator==(const EventAction& a, const EventAction& b) {
    return a._target == b._target && a._function == b._function &&
           std::memcmp(a._key, b._key, sizeof(a._key)) == 0;
  }

 private:
  EventAction() = default;
  const void* _target = nullptr;
  std::type_index _function = typeid(void);
  unsigned char _key[2 * sizeof(void*)] = {};  // the function or member pointer's bytes
  bool _weak = false;
  Engine::Ref<Engine::Trackable> _life;
  std::function<void(const Data&)> _call;
};

}  // namespace Kestrane
