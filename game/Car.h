#pragma once
// A crossing car on a route of its own. It stops 0.05 s after being struck by
// another car or the motorbike, and at once when the player enters its trigger
// volume, knocking the motorbike's parts loose.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"

namespace Engine {
class Collider;
class Collision;
}  // namespace Engine

class Car : public Engine::Behaviour {
 public:
  void OnCollisionEnter(Engine::Collision& collision) override;
  void OnTriggerEnter(Engine::Collider& other) override;

  // The stop sequence: the route's follow switch goes off 0.05 s on.
  Engine::Routine CarCollider();

  static constexpr float kStopDelay = 0.05f;  // seconds from a strike to the stop

 private:
  void StopFollowing();
};
