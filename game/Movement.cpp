/*
 * Moves the walker twice a frame: first by the steered step, then by the vertical speed that jumps
 * and gravity build up in playerVelocity.
 */
#include "game/Movement.h"

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"

STACKWAY_REGISTER_TYPE(Movement, "Movement") {}

void Movement::Start() {
  controller = gameObject().AddComponent<Engine::CharacterController>();
  controller->height = 0;
  controller->center = Engine::Vector3(0, 0.29f, 0);
}

void Movement::Update() {
  if (!controller) return;
  const float dt = Engine::Time::deltaTime();
  groundedPlayer = controller->isGrounded();
  // Drops the fall speed gathered so far, which would otherwise keep growing on the ground; an
  // upward speed is kept.
  if (groundedPlayer && playerVelocity.y < 0) playerVelocity.y = 0;

  // At playerSpeed 2 the fixed height lifts the walker 1.94 units per second, against which
  // gravity works in the second Move.
  const Engine::Vector3 step(Engine::Input::GetAxis("Horizontal"), 0.97f, Engine::Input::GetAxis("Vertical"));
  controller->Move(step * dt * playerSpeed);
  // Never the zero vector (its height is fixed), so there is always a direction to face.
  transform().setRotation(Engine::LookRotation(step));

  if (Engine::Input::GetKeyDown("space")) {
    Engine::Debug::Log("Space");
    // With the default values this adds sqrt(29.43), about 5.42 units per second.
    playerVelocity.y += std::sqrt(jumpHeight * -3.0f * gravityValue);
  }
  playerVelocity.y += gravityValue * dt;
  controller->Move(playerVelocity * dt);
}
