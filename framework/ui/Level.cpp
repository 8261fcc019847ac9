/*
 * Registers the marker behaviour by name; no fields are listed.
 */
#include "framework/ui/Level.h"

#include "platform/engine/TypeRegistry.h"

namespace Kestrane {

STACKWAY_REGISTER_TYPE(Level, "Kestrane::Level") {}

}  // namespace Kestrane
