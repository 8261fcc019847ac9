/*
 * Fades a covering image in and out through one shared tween, stopped before each new fade.
 */
#include "framework/ui/SceneShield.h"

#include "framework/ui/AlphaFade.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeRegistry.h"

namespace Kestrane {

void SceneShield::Awake() {
  // Fades change only alpha, so the black set here remains the shield's colour.
  if (image) image->setColor(Engine::Color::Clear());  // transparent black
}

void SceneShield::Show(float opacity, std::function<void()> onComplete) {
  StopTween();
  gameObject().SetActive(true);
  if (!image) return;
  tween = FadeAlpha(*image, opacity, kFadeSeconds).OnComplete([done = std::move(onComplete)] {
    if (done) done();
  });
}

void SceneShield::Hide() {
  StopTween();
  // With no image to fade, the shield deactivates at once.
  if (!image) {
    gameObject().SetActive(false);
    return;
  }
  // The callback tests this reference when the fade ends, in case the object is gone.
  Engine::Ref<Engine::Object> self = &gameObject();
  tween = FadeAlpha(*image, 0.0f, kFadeSeconds).OnComplete([self] {
    if (self) self->SetActive(false);
  });
}

void SceneShield::StopTween() { tween.Kill(); }

STACKWAY_REGISTER_TYPE(SceneShield, "Kestrane::SceneShield") { type.Field("image", &SceneShield::image); }

}  // namespace Kestrane
