#pragma once

#include "framework/ui/PopupAnimation.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

namespace Kestrane {

/// Flies the popup between a hidden position and its shown position: it
/// decelerates into `to` on the way in (quadratic ease-out) and accelerates away
/// to `from` along the same curve on the way out. Runs while enabled.
class PopupFlyingAnimation : public PopupAnimation {
 public:
  /// Level data: the object moved on every frame of the animation.
  Engine::Ref<Engine::Transform> target;
  /// Local position when hidden (start of the entrance, end of the exit).
  Engine::Vector2 from{0.0f, 0.0f};
  /// Local position when shown.
  Engine::Vector2 to{0.0f, 0.0f};
  /// Length of one animation, seconds; 0 or less makes it instant.
  float duration = 0.5f;

  void AnimateIn() override;
  void AnimateOut() override;
  void Update() override;

 private:
  void Begin(Engine::Vector2 start, float time, float direction, float targetTime);

  float _time = 0.0f;        // seconds from the hidden end (0) towards the shown end
  float _direction = 0.0f;   // +1 entering, -1 leaving
  float _targetTime = 0.0f;  // where the running animation ends
};

}  // namespace Kestrane
