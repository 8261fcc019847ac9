/*
 * Adds a spinning, fading icon to the scene shield. One rotation tween lives as long as the cover
 * is in use, while a new fade tween is made for a Show with the icon or a Hide, after the previous
 * fade is stopped. Without an icon the class acts as the plain shield.
 */
#include "framework/ui/LoadingShield.h"

#include "framework/ui/AlphaFade.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/motion/Tweens.h"

namespace Kestrane {

void LoadingShield::Awake() {
  if (!icon) return;
  // One endless turn a second, kept and paused until a Show asks for the icon.
  rotateTween = Engine::Tweens::RotateLocalAxis(icon->transform(), {0.0f, 0.0f, 360.0f}, 1.0f)
                    .SetEase(Engine::Ease::Linear)
                    .SetLoops(-1, Engine::LoopType::Restart);
  rotateTween.Pause();
}

void LoadingShield::Show(bool loadingAnimationEnabled, float opacity, std::function<void()> onComplete) {
  SceneShield::Show(opacity, std::move(onComplete));
  if (!icon) return;
  icon->gameObject().SetActive(loadingAnimationEnabled);
  if (!loadingAnimationEnabled) return;  // an icon fade-out still running goes on
  rotateTween.Restart();
  // Stops a fade-out left from Hide, whose completion would otherwise pause the rotation just
  // restarted.
  StopIconTween();
  iconTween = FadeAlpha(*icon, 1.0f, kFadeSeconds);
}

void LoadingShield::Show(float opacity, std::function<void()> onComplete) {
  Show(true, opacity, std::move(onComplete));
}

void LoadingShield::Hide() {
  SceneShield::Hide();
  StopIconTween();
  if (!icon) return;
  // The callback holds its own tween handle, so it does not reach through `this` when the fade
  // ends.
  Engine::Tween rotation = rotateTween;
  iconTween = FadeAlpha(*icon, 0.0f, kFadeSeconds).OnComplete([rotation]() mutable { rotation.Pause(); });
}

void LoadingShield::StopIconTween() { iconTween.Kill(); }

STACKWAY_REGISTER_TYPE(LoadingShield, "Kestrane::LoadingShield") {
  type.Base<SceneShield>().Field("icon", &LoadingShield::icon);
}

}  // namespace Kestrane
