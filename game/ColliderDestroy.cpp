/*
 * Destroys its own object on any trigger contact, without checking tags.
 */
#include "game/ColliderDestroy.h"

#include "platform/engine/Object.h"
#include "platform/engine/TypeRegistry.h"

STACKWAY_REGISTER_TYPE(ColliderDestroy, "ColliderDestroy") {}

void ColliderDestroy::OnTriggerEnter(Engine::Collider&) { Engine::Destroy(&gameObject()); }
