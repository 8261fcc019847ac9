#pragma once
// A component with an enabled switch and the per-object callbacks.
//
// Callbacks (all no-ops by default), in the frame order of World.h:
//   Awake      once, when the object is first active in a loaded scene (also
//              when the behaviour is disabled; never while the object is inactive)
//   OnEnable   each time the behaviour becomes enabled on an active object
//   Start      once, before the first FixedUpdate/Update after the first enable
//   FixedUpdate, Update, LateUpdate   while enabled on an active object
//   OnDisable  when it stops being enabled and active (also at removal)
//   OnDestroy  at removal, for behaviours whose Awake ran
//   OnApplicationPause(bool), OnApplicationQuit()
//   OnTriggerEnter/Exit, OnCollisionEnter   from the physics layer; these also
//              reach disabled behaviours (never ones on inactive objects)
// Awake and OnEnable run per behaviour in turn (A.Awake, A.OnEnable, B.Awake …).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace Engine {

class Collider;    // defined by platform/physics
class Collision;   // defined by platform/physics

/// The callbacks every live behaviour may get each frame, in frame order.
enum class FrameCallback : uint8_t { FixedUpdate, Update, LateUpdate };
inline constexpr std::size_t kFrameCallbacks = 3;
/// The bit of a per-frame callback in a set of them.
constexpr uint8_t FrameCallbackBit(FrameCallback c) { return static_cast<uint8_t>(1u << static_cast<unsigned>(c)); }

class Behaviour : public Component {
 public:
  Behaviour() : Component(BehaviourTag{}) {}

  /// The enabled switch. Defaults to on.
  bool enabled() const { return enabled_; }
  /// Turns the switch; on an active object this runs OnEnable/OnDisable now.
  void setEnabled(bool value);
  /// Enabled and its object active in a loaded scene.
  bool isActiveAndEnabled() const { return enableCalled_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The per-frame defaults do nothing but tell the lifecycle so: a behaviour
  // whose class keeps one leaves that callback's list after its first call (an
  // override has no reason to call them, and one that did would leave it too).
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(Collision& /*collision*/) {}

  /// Starts a timed sequence; its body runs at once up to its first wait.
  /// Refused (empty handle, error logged) when the object is inactive.
  Coroutine StartCoroutine(Routine routine);
  /// Starts the sequence registered under `method` for this type.
  Coroutine StartCoroutine(std::string_view method);
  /// Stops one sequence; nothing happens if it has already ended.
  void StopCoroutine(Coroutine coroutine);
  /// Stops every sequence that was started by the name `method`.
  void StopCoroutine(std::string_view method);
  /// Stops every sequence of this behaviour.
  void StopAllCoroutines();

  /// Calls the registered method `method` after `delay` seconds of game time
  /// (on the next frame for delay <= 0); runs even if the behaviour is disabled.
  void Invoke(std::string_view method, float delay);
  /// As Invoke, then every `rate` seconds until cancelled.
  void InvokeRepeating(std::string_view method, float delay, float rate);
  /// Cancels every delayed call of this behaviour.
  void CancelInvoke();
  /// Cancels the delayed calls of `method`.
  void CancelInvoke(std::string_view method);
  /// True while a delayed call of `method` is pending.
  bool IsInvoking(std::string_view method) const;
  /// True while any delayed call of this behaviour is pending.
  bool IsInvoking() const;

 private:
  friend class Lifecycle;
  friend class Object;
  bool enabled_ = true;
  bool awoken_ = false;        // Awake has run
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;       // Start has run
  bool startQueued_ = false;   // waiting in the pending-start list
  bool live_ = false;          // gets the per-frame callbacks
  uint8_t inherited_ = 0;      // bit per FrameCallback whose do-nothing default was reached
  // Slot in the list of each per-frame callback, -1 when not there.
  std::array<int32_t, kFrameCallbacks> liveIndex_{-1, -1, -1};
};

/// `c` as a behaviour, or nullptr: what dynamic_cast gives, without its search of
/// the class tree, which the engine's walks over every component would pay each time.
inline Behaviour* AsBehaviour(Component* c) { return c && c->isBehaviour() ? static_cast<Behaviour*>(c) : nullptr; }
inline const Behaviour* AsBehaviour(const Component* c) {
  return c && c->isBehaviour() ? static_cast<const Behaviour*>(c) : nullptr;
}

}  // namespace Engine
