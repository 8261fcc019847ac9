/*
 * Keeps the first live camera rig marker in a static reference.
 */
#include "game/CamParent.h"

#include "platform/engine/TypeRegistry.h"

Engine::Ref<CamParent> CamParent::instance;

STACKWAY_REGISTER_TYPE(CamParent, "CamParent") {}

void CamParent::Awake() {
  if (!instance) instance = this;
}
