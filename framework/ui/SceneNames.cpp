/*
 * Maps scene identifiers to engine scene names through one table indexed by the identifier's
 * number.
 */
#include "framework/ui/SceneNames.h"

namespace Kestrane {

const std::array<std::string, 3>& SceneNames::ScenesNameArray() {
  static const std::array<std::string, 3> names{"GameManager", "Gameplay", "Pause"};
  return names;
}

std::string SceneNames::GetSceneName(SceneID id) {
  const int index = static_cast<int>(id);
  const auto& names = ScenesNameArray();
  // Only 1 and 2 pass; negative values and 3 upwards yield INVALID_SCENE.
  if (index >= 1 && index < static_cast<int>(names.size())) return names[index];
  return std::string(INVALID_SCENE);
}

}  // namespace Kestrane
