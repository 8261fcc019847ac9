/*
 * Eases the camera towards a goal rebuilt from the target each frame.
 */
#include "game/CameraController.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"

STACKWAY_REGISTER_TYPE(CameraController, "CameraController") {
  type.Field("target", &CameraController::target).Field("smoothTime", &CameraController::smoothTime);
}

void CameraController::Update() {
  if (!target) return;
  const Engine::Vector3 here = transform().position();
  const Engine::Vector3 aim = target->position();
  // Height is the camera's own, so only X and Z chase: a target at z = 100 gives a goal at z = 75.
  const Engine::Vector3 goal(aim.x, here.y, aim.z - kDistanceBehind);
  transform().setPosition(Engine::SmoothDamp(here, goal, velocity, smoothTime, Engine::Time::deltaTime()));
}
