#include "framework/ui/LevelNavigator.h"

#include "framework/data/Profile.h"
#include "framework/ui/SceneManager.h"
#include "platform/engine/TypeRegistry.h"

namespace Kestrane {

void LevelNavigator::OnNextButtonPress() {
  Profile::SetLevel(Profile::Level() + 1);
  SceneManager::ReloadScene(SceneID::Gameplay);
}

void LevelNavigator::OnRetryButtonPress() { SceneManager::ReloadScene(SceneID::Gameplay); }

STACKWAY_REGISTER_TYPE(LevelNavigator, "Kestrane::LevelNavigator") {
  type.Method("OnNextButtonPress", &LevelNavigator::OnNextButtonPress)
      .Method("OnRetryButtonPress", &LevelNavigator::OnRetryButtonPress);
}

}  // namespace Kestrane
