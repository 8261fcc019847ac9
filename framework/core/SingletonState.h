#pragma once
// The per-type state of the single-instance services, kept by the current
// world so that every world (a run, or one test) starts afresh.

#include <string>
#include <typeindex>
#include <unordered_map>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

namespace Kestrane {

struct SingletonState {
  /// Set once the instance has been destroyed or the application is quitting; never cleared.
  bool shuttingDown = false;
  /// An instance was found or made at some point.
  bool everSet = false;
  /// The one instance, once found or created.
  Engine::Ref<Engine::Behaviour> instance;

  /// The state of service type T in the current world.
  template <class T>
  static SingletonState& For() {
    return ForType(typeid(T));
  }

  /// T's registered name with "." between its parts ("Kestrane.Ads").
  template <class T>
  static std::string FullName() {
    return DottedName(Engine::TypeRegistry::InfoFor<T>().name, typeid(T));
  }

 private:
  static SingletonState& ForType(std::type_index type);
  static std::string DottedName(const std::string& registered, std::type_index type);
};

/// The world's table of service states (a world service, made on first use).
class SingletonStates {
 public:
  SingletonState& For(std::type_index type) { return _states[type]; }

 private:
  std::unordered_map<std::type_index, SingletonState> _states;  // node-based: references stay valid
};

}  // namespace Kestrane
