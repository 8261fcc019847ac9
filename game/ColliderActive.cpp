/*
 * Registers ColliderActive by name, with no fields or methods.
 */
#include "game/ColliderActive.h"

#include "platform/engine/TypeRegistry.h"

STACKWAY_REGISTER_TYPE(ColliderActive, "ColliderActive") {}
