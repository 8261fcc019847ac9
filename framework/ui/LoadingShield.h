#pragma once

#include "framework/ui/SceneShield.h"

namespace Kestrane {

/// The loading cover: a shield with a spinning icon drawn over its image. The icon
/// spins at 360 degrees per second from a Show with the icon until the icon's
/// fade-out after a Hide completes.
class LoadingShield : public SceneShield {
 public:
  /// Level data: the spinning icon.
  Engine::Ref<Engine::Image> icon;
  /// The icon's endless rotation, made once and then paused and restarted.
  Engine::Tween rotateTween;
  /// The icon's current fade.
  Engine::Tween iconTween;

  /// The shield's Show, plus the spinning icon when `loadingAnimationEnabled`.
  void Show(bool loadingAnimationEnabled, float opacity, std::function<void()> onComplete);
  /// Shown as a plain shield, the loading cover comes with its spinning icon.
  void Show(float opacity, std::function<void()> onComplete) override;
  /// The shield's Hide, plus the icon's fade-out and then the end of its spinning.
  void Hide() override;
  /// Stops the icon's current fade, if any, where it stands.
  void StopIconTween();

  /// Takes the place of the shield's own creation step: the image keeps the colour
  /// the level data gives it.
  void Awake() override;
};

}  // namespace Kestrane
