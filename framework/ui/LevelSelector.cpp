#include "framework/ui/LevelSelector.h"

#include "framework/data/LevelManager.h"
#include "framework/data/Profile.h"
#include "platform/engine/TypeRegistry.h"

namespace Kestrane {

void LevelSelector::Start() {
  Init(static_cast<int>(LevelManager::Levels().size()));
  // The enable before the first frame came before the list was set up, so the
  // first showing scrolls to the current level here.
  MoveTo(Profile::Level() - 1);
}

void LevelSelector::OnEnable() { MoveTo(Profile::Level() - 1); }

STACKWAY_REGISTER_TYPE(LevelSelector, "Kestrane::LevelSelector") {
  type.Base<OptimizedScrollViewY>();
}

}  // namespace Kestrane
