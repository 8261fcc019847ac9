#pragma once
// Base of the framework's single-instance services.
//
// A service is a behaviour of which one instance is wanted for the whole run.
// It either sits on an object placed in a scene, where the first request finds
// it (and it lives as long as that scene), or it is created on the first
// request on a fresh object named "<full type name> (Singleton)" that survives
// every later scene change. Services expose static operations that reach the
// instance through `Instance()`; callers never hold a service.
//
// Once an instance of T has been destroyed (by any means, a scene unload
// included) or the application is quitting, T is shut down for the rest of the
// run: every later request logs
//   [Singleton] Instance '<full type name>' already destroyed. Returning null.
// and yields none, and no replacement is ever made. Each T has its own state.
//
// The full type name is T's registered name with "." between namespace and
// class ("Kestrane.Ads"); an unregistered T is named by its C++ name.
// Derived services do their own clean-up in OnServiceDestroy / OnServiceQuit;
// OnDestroy and OnApplicationQuit belong to this base.
//
// State lives with the current world, so each world (a run of the game, or a
// test) starts with no instance and no shut-down flag. The find-or-create step
// is guarded by a per-type lock; the shut-down test is made before the lock.

#include <mutex>
#include <string>

#include "framework/core/SingletonState.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace Kestrane {

template <class T>
class Singleton : public Engine::Behaviour {
 public:
  void OnDestroy() final {
    StateFor().shuttingDown = true;
    OnServiceDestroy();
  }
  void OnApplicationQuit() final {
    StateFor().shuttingDown = true;
    OnServiceQuit();
  }

 protected:
  /// The service's instance: found in a loaded scene or created on first use;
  /// none (with a warning) once T has shut down.
  static T* Instance();

  /// Runs when the service's object is destroyed, after the shut-down flag is set.
  virtual void OnServiceDestroy() {}
  /// Runs when the application quits, after the shut-down flag is set.
  virtual void OnServiceQuit() {}

 private:
  static SingletonState& StateFor() { return SingletonState::For<T>(); }
  static std::recursive_mutex& Lock() {
    static std::recursive_mutex lock;  // made when T is first used
    return lock;
  }
};

template <class T>
T* Singleton<T>::Instance() {
  SingletonState& state = StateFor();
  if (state.shuttingDown) {
    Engine::Debug::LogWarning("[Singleton] Instance '" + SingletonState::FullName<T>() +
                              "' already destroyed. Returning null.");
    return nullptr;
  }
  std::lock_guard guard(Lock());
  if (state.instance) return static_cast<T*>(state.instance.get());
  if (state.everSet) {
    // The instance died without its destroy handler running (it never woke):
    // that is a destruction all the same.
    state.shuttingDown = true;
    Engine::Debug::LogWarning("[Singleton] Instance '" + SingletonState::FullName<T>() +
                              "' already destroyed. Returning null.");
    return nullptr;
  }
  T* found = Engine::FindObjectOfType<T>();
  if (!found) {
    Engine::Object* object = Engine::Object::Create("");
    found = object->AddComponent<T>();  // runs T's creation code now
    state.instance = Engine::Ref<Engine::Behaviour>(found);
    state.everSet = true;
    object->setName(SingletonState::FullName<T>() + " (Singleton)");
    Engine::DontDestroyOnLoad(object);
    return found;
  }
  state.instance = Engine::Ref<Engine::Behaviour>(found);
  state.everSet = true;
  return found;
}

}  // namespace Kestrane
