#pragma once
// Holds the parts of the player's motorbike, each with a rigid body: kinematic
// while riding, loosened when a crossing car meets the player.

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Object;
}

class MotoOfPlayer : public Engine::Behaviour {
 public:
  std::vector<Engine::Ref<Engine::Object>> modolMoto;  // the motorbike's parts

  // The registered motorbike: the last one created wins; never cleared.
  static Engine::Ref<MotoOfPlayer> intance;

  void Awake() override;  // takes `intance`
  void Start() override;  // every part kinematic

  // Switches the rigid body of every part, in array order.
  void SetPartsKinematic(bool kinematic);
};
