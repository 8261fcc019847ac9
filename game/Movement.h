#pragma once
// A walker steered by the arrow keys (or WASD) that jumps on the space key.
// It adds its own character mover before the first frame. Every walk step
// also lifts it a little, so it climbs whatever it walks against.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Engine {
class CharacterController;
}

class Movement : public Engine::Behaviour {
 public:
  void Start() override;   // adds the mover: height 0, centre (0, 0.29, 0)
  void Update() override;  // one walk step

 private:
  Engine::Ref<Engine::CharacterController> controller;
  Engine::Vector3 playerVelocity{0, 0, 0};  // vertical motion from jumps and gravity, units/s
  bool groundedPlayer = false;
  float playerSpeed = 2.0f;     // units/s
  float jumpHeight = 1.0f;      // units
  float gravityValue = -9.81f;  // units/s²
};
