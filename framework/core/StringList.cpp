/*
 * Registers the list with its one field and answers membership by a linear scan, so an empty list
 * contains nothing.
 */
#include "framework/core/StringList.h"

#include <algorithm>

#include "platform/engine/TypeRegistry.h"

namespace Kestrane {

STACKWAY_REGISTER_TYPE(StringList, "Kestrane::StringList") { type.Field("strings", &StringList::strings); }

bool StringList::Contains(std::string_view name) const {
  return std::find(strings.begin(), strings.end(), name) != strings.end();
}

}  // namespace Kestrane
