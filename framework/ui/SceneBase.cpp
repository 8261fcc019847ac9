/*
 * Gives screen roots their default behaviour: data and the back key are ignored, and both
 * animations report completion within the same call, so a screen without animation does not hold
 * up the manager's queue.
 */
#include "framework/ui/SceneBase.h"

#include "framework/ui/Scene.h"
#include "framework/ui/SceneManager.h"
#include "platform/engine/TypeRegistry.h"

namespace Kestrane {

void SceneBase::Init(const std::any&) {}

void SceneBase::OnBackButtonPressed() {}

void SceneBase::AnimateIn() { SceneManager::OnSceneAnimatedIn(this); }

void SceneBase::AnimateOut() { SceneManager::OnSceneAnimatedOut(this); }

STACKWAY_REGISTER_TYPE(SceneBase, "Kestrane::SceneBase") {
  type.Field("aliveAfterClose", &SceneBase::aliveAfterClose);
}

STACKWAY_REGISTER_TYPE(Scene, "Kestrane::Scene") {
  type.Base<SceneBase>();
}

}  // namespace Kestrane
