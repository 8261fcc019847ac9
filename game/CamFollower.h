#pragma once
// The follow camera of the vehicle levels: keeps the displacement from its
// target that it had before the first frame, whatever the target becomes.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Object;
}

class CamFollower : public Engine::Behaviour {
 public:
  Engine::Ref<Engine::Object> characterController;  // the target; retargeted to the stack while unloading
  Engine::Vector3 offset{0, 0, 0};                  // own position minus the target's, world units

  void Start() override;       // fixes `offset` once
  void LateUpdate() override;  // follows the target
};
