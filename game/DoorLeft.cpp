/*
 * Registers the door marker by name; no fields are exposed.
 */
#include "game/DoorLeft.h"

#include "platform/engine/TypeRegistry.h"

STACKWAY_REGISTER_TYPE(DoorLeft, "DoorLeft") {}
