#pragma once
// A figure that can go limp: the driver, the riders, the bus passengers. Its
// bones ride along kinematic with trigger colliders until the rag doll is
// switched on, when the whole figure is handed to physics.

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Collider;
class Rigidbody;
}  // namespace Engine

class Character : public Engine::Behaviour {
 public:
  std::vector<Engine::Ref<Engine::Rigidbody>> ragDoll;  // the bones; each bone object carries a collider

  // The registered figure: the first live one wins; never cleared.
  static Engine::Ref<Character> instance;

  void Awake() override;  // claims `instance`
  void Start() override;  // DeactiveRagDoll()
  // A "Car" in the figure's trigger volume makes the registered figure go limp 2 s later.
  void OnTriggerEnter(Engine::Collider& other) override;

  void DeactiveRagDoll();  // bones kinematic, bone colliders triggers
  void ActiveRagDoll();    // own collider solid, own body and every bone dynamic and solid
  void OffRagdoll();       // bones dynamic with their colliders switched off
};
