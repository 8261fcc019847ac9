/*
 * Moves between levels by changing the profile and reloading the gameplay scene, which then builds
 * whatever level the profile names. Button handlers are registered by name so level data can bind
 * to them.
 */
#include "framework/ui/LevelNavigator.h"

#include "framework/core/MathUtils.h"
#include "framework/data/Profile.h"
#include "framework/ui/SceneManager.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/input/Input.h"

namespace Kestrane {

void LevelNavigator::OnNextButtonPress() {
  // Stored before the reload because the rebuilt scene reads it; saturating, so the largest int
  // stays put.
  Profile::SetLevel(MathUtils::SaturatingAdd(Profile::Level(), 1));
  SceneManager::ReloadScene(SceneID::Gameplay);
}

void LevelNavigator::OnRetryButtonPress() { SceneManager::ReloadScene(SceneID::Gameplay); }

void LevelNavigator::Update() {
  if (Engine::Input::GetMouseButtonDown(1)) OnRetryButtonPress();
}

void LevelNavigator::LateUpdate() {
  if (_captionWritten) return;
  if (levelNumber && !caption.empty()) levelNumber->setText(caption);
  // Set even without a label or caption, so later frames return early.
  _captionWritten = true;
}

STACKWAY_REGISTER_TYPE(LevelNavigator, "Kestrane::LevelNavigator") {
  type.Field("levelNumber", &LevelNavigator::levelNumber)
      .Field("caption", &LevelNavigator::caption)
      .Method("OnNextButtonPress", &LevelNavigator::OnNextButtonPress)
      .Method("OnRetryButtonPress", &LevelNavigator::OnRetryButtonPress);
}

}  // namespace Kestrane
