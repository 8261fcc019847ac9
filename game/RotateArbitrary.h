#pragma once
// A decoration that turns at a constant rate about its own axes.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

namespace Kestrane {

class RotateArbitrary : public Engine::Behaviour {
 public:
  Engine::Vector3 speed{0, 0, 0};  // degrees per second about the local X, Y and Z axes

  void Update() override;  // local Euler angles advance by speed × smoothed frame time
};

}  // namespace Kestrane
