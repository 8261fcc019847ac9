/*
 * Joins the file lookup to the running world, whose content folder picks the file, and logs a
 * failed lookup.
 */
#include "framework/core/Settings.h"

#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace Kestrane {

std::optional<std::string> Settings::Text(std::string_view key) {
  Lookup found = Find(Engine::World::Require().config().contentDir, key);
  if (!found.value) Engine::Debug::LogError(found.error);
  return std::move(found.value);
}

}  // namespace Kestrane
