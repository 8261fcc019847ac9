/*
 * Registers the marker by name; no fields are exposed.
 */
#include "game/Enemy.h"

#include "platform/engine/TypeRegistry.h"

STACKWAY_REGISTER_TYPE(Enemy, "Enemy") {}
