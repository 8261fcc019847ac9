/*
 * Turns presses of a level's next and retry buttons into reload requests for the gameplay scene,
 * and writes the level caption once before switching itself off.
 */
#include "framework/ui/LevelNavigator.h"

#include "framework/data/Profile.h"
#include "framework/ui/SceneManager.h"
#include "platform/engine/TypeRegistry.h"

namespace Kestrane {

void LevelNavigator::OnNextButtonPress() {
  // The level is stored before the reload is requested, so the rebuilt scene can already read the
  // new number.
  Profile::SetLevel(Profile::Level() + 1);
  SceneManager::ReloadScene(SceneID::Gameplay);
}

void LevelNavigator::OnRetryButtonPress() { SceneManager::ReloadScene(SceneID::Gameplay); }

void LevelNavigator::LateUpdate() {
  if (levelNumber && !caption.empty()) levelNumber->setText(caption);
  setEnabled(false);  // a one-shot job; the buttons still reach the methods above
}

STACKWAY_REGISTER_TYPE(LevelNavigator, "Kestrane::LevelNavigator") {
  type.Field("levelNumber", &LevelNavigator::levelNumber)
      .Field("caption", &LevelNavigator::caption)
      .Method("OnNextButtonPress", &LevelNavigator::OnNextButtonPress)
      .Method("OnRetryButtonPress", &LevelNavigator::OnRetryButtonPress);
}

}  // namespace Kestrane
