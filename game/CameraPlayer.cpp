/*
 * Follows the registered bus at the displacement measured in Start, until `isBox` goes false.
 */
#include "game/CameraPlayer.h"

#include "game/BusController.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"

STACKWAY_REGISTER_TYPE(CameraPlayer, "CameraPlayer") { type.Field("offset", &CameraPlayer::offset); }

void CameraPlayer::Start() {
  if (!BusController::instance) {
    Engine::Debug::LogWarning("bus camera '" + gameObject().name() + "' has no bus to follow");
    return;
  }
  offset = transform().position() - BusController::instance->transform().position();
}

void CameraPlayer::LateUpdate() {
  // Looked up every frame, so a missing bus or one whose `isBox` is off leaves the camera where it
  // is.
  const BusController* bus = BusController::instance.get();
  if (bus && bus->isBox) transform().setPosition(bus->transform().position() + offset);
}
