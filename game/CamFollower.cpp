/*
 * Start measures the camera's displacement once; LateUpdate adds it to the target's current
 * position.
 */
#include "game/CamFollower.h"

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"

STACKWAY_REGISTER_TYPE(CamFollower, "CamFollower") {
  type.Field("characterController", &CamFollower::characterController).Field("offset", &CamFollower::offset);
}

void CamFollower::Start() {
  if (characterController) offset = transform().position() - characterController->transform().position();
}

void CamFollower::LateUpdate() {
  // Set outright, without smoothing: giving it another target moves the camera there within one
  // frame.
  if (characterController) transform().setPosition(characterController->transform().position() + offset);
}
