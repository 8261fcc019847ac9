/*
 * Registers the mask type without fields; the interface walk does the clipping.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/engine/TypeRegistry.h"

namespace Engine {

STACKWAY_REGISTER_TYPE(RectMask2D, "Engine::RectMask2D") {}

}  // namespace Engine
