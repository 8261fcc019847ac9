/*
 * Reports entrances and exits to the scene manager without any delay.
 */
#include "framework/ui/PopupAnimation.h"

#include "framework/ui/Popup.h"
#include "framework/ui/SceneManager.h"
#include "platform/engine/TypeRegistry.h"

namespace Kestrane {

void PopupAnimation::AnimateIn() { ReportIn(); }

void PopupAnimation::AnimateOut() { ReportOut(); }

void PopupAnimation::ReportIn() { SceneManager::OnSceneAnimatedIn(popup.get()); }

// The popup must be set here: the manager closes or hides the root it is given.
void PopupAnimation::ReportOut() { SceneManager::OnSceneAnimatedOut(popup.get()); }

STACKWAY_REGISTER_TYPE(PopupAnimation, "Kestrane::PopupAnimation") {
  type.Field("popup", &PopupAnimation::popup);
}

}  // namespace Kestrane
