#pragma once
// A handler of announcements that can be compared: two actions are equal when
// they call the same function on the same target, so subscribing one twice is
// noticed and unsubscribing finds it. An action on a scene object or component
// holds it weakly: once the target is destroyed the action does nothing.
//
// The identity is an explicit key: the target's address and the function as
// the language compares it (member-function pointers of one class with ==,
// free functions by address), never the pointer's bytes.

#include <any>
#include <functional>
#include <type_traits>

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
    a._key = Key::Of(target, method);
    if constexpr (std::is_base_of_v<Engine::Trackable, C>) {
      a._life = Engine::Ref<Engine::Trackable>(target);
      a._weak = true;
    }
    a._call = [target, method](const Data& data) { (target->*method)(data); };
    return a;
  }

  /// Calls the free function `fn`.
  static EventAction Of(void (*fn)(const Data&)) {
    EventAction a;
    a._key = Key::Of(nullptr, fn);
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
  friend bool operator==(const EventAction& a, const EventAction& b) { return a._key == b._key; }

 private:
  // Target and function. The function is kept with its own type, and two
  // functions are compared only when their types match, with that type's ==.
  class Key {
   public:
    template <class F>
    static Key Of(const void* target, F function) {
      Key key;
      key._target = target;
      key._function = function;
      key._same = [](const std::any& a, const std::any& b) { return *std::any_cast<F>(&a) == *std::any_cast<F>(&b); };
      return key;
    }
    friend bool operator==(const Key& a, const Key& b) {
      return a._target == b._target && a._function.type() == b._function.type() &&
             a._same(a._function, b._function);
    }

   private:
    const void* _target = nullptr;
    std::any _function;
    bool (*_same)(const std::any&, const std::any&) = nullptr;
  };

  EventAction() = default;
  Key _key;
  bool _weak = false;
  Engine::Ref<Engine::Trackable> _life;
  std::function<void(const Data&)> _call;
};

}  // namespace Kestrane
