#pragma once
// The bus camera: keeps the displacement from the registered bus that it had
// before the first frame, and stands still once the bus has crashed.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

class CameraPlayer : public Engine::Behaviour {
 public:
  Engine::Vector3 offset{0, 0, 0};  // own position minus the bus's, world units; fixed before the first frame

  void Start() override;       // fixes `offset`
  void LateUpdate() override;  // follows the bus while its `isBox` holds
};
