/*
 * Plays a popup's entrance and exit as scale tweens on its own transform. Each sets the starting
 * scale first, and the tween's completion sends the report that lets the scene manager continue.
 */
#include "framework/ui/PopupPoppingAnimation.h"

#include "platform/engine/Object.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/motion/Tweens.h"

namespace Kestrane {

void PopupPoppingAnimation::AnimateIn() {
  transform().setLocalScale({0.0f, 0.0f, 0.0f});
  // The callback checks this reference, because the popup may be destroyed before the tween ends.
  Engine::Ref<PopupPoppingAnimation> self = this;
  Engine::Tweens::Scale(transform(), Engine::Vector3(1.0f), duration)
      .SetEase(Engine::Ease::OutBack)
      .OnComplete([self] {
        if (self) self->ReportIn();
      });
}

void PopupPoppingAnimation::AnimateOut() {
  transform().setLocalScale({1.0f, 1.0f, 1.0f});
  Engine::Ref<PopupPoppingAnimation> self = this;
  Engine::Tweens::Scale(transform(), Engine::Vector3(0.0f), duration)
      .SetEase(Engine::Ease::InBack)
      .OnComplete([self] {
        if (self) self->ReportOut();
      });
}

STACKWAY_REGISTER_TYPE(PopupPoppingAnimation, "Kestrane::PopupPoppingAnimation") {
  type.Base<PopupAnimation>().Field("duration", &PopupPoppingAnimation::duration);
}

}  // namespace Kestrane
