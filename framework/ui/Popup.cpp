/*
 * Hands a popup's entrance and exit to its animation when one is set, and otherwise reports
 * completion to the scene manager at once so its queue can go on.
 */
#include "framework/ui/Popup.h"

#include "framework/ui/PopupAnimation.h"
#include "framework/ui/SceneManager.h"
#include "platform/engine/TypeRegistry.h"

namespace Kestrane {

void Popup::AnimateIn() {
  if (animation)
    animation->AnimateIn();
  else
    SceneManager::OnSceneAnimatedIn(this);
}

void Popup::AnimateOut() {
  if (animation)
    animation->AnimateOut();
  else
    SceneManager::OnSceneAnimatedOut(this);
}

STACKWAY_REGISTER_TYPE(Popup, "Kestrane::Popup") {
  type.Base<SceneBase>().Field("animation", &Popup::animation);
}

}  // namespace Kestrane
