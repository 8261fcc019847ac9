/*
 * Moves a target between two positions with one clock that runs forwards on entry and backwards on
 * exit. AnimateIn and AnimateOut hand their start values to Begin, which enables the behaviour;
 * Update then advances the clock each frame, places the target, and at the end disables itself and
 * sends the matching report. Without a target or a positive duration the report goes out at once.
 */
#include "framework/ui/PopupFlyingAnimation.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"

namespace Kestrane {

void PopupFlyingAnimation::AnimateIn() {
  if (!target || duration <= 0.0f) return ReportIn();
  Begin(from, 0.0f, +1.0f, duration);
}

void PopupFlyingAnimation::AnimateOut() {
  if (!target || duration <= 0.0f) return ReportOut();
  Begin(to, duration, -1.0f, 0.0f);
}

void PopupFlyingAnimation::Begin(Engine::Vector2 start, float time, float direction, float targetTime) {
  transform().setLocalPosition(Engine::Vector3(start.x, start.y, 0.0f));
  _time = time;
  _direction = direction;
  _targetTime = targetTime;
  setEnabled(true);
}

void PopupFlyingAnimation::Update() {
  // The smoothed frame time keeps a single slow frame from making the popup jump.
  _time += Engine::Time::smoothDeltaTime() * _direction;
  const bool finished = _direction * _time > _targetTime;
  if (finished) _time = _targetTime;
  const float u = duration > 0.0f ? _time / duration : 1.0f;
  // At half time u is 0.5 and k is 0.25, so the target is already three quarters of the way to the
  // shown position.
  const float k = std::clamp((1.0f - u) * (1.0f - u), 0.0f, 1.0f);
  if (target) {
    target->setLocalPosition(
        Engine::Vector3(to.x + k * (from.x - to.x), to.y + k * (from.y - to.y), 0.0f));
  }
  if (!finished) return;
  const bool entering = _direction > 0.0f;
  setEnabled(false);
  if (entering)
    ReportIn();
  else
    ReportOut();
}

STACKWAY_REGISTER_TYPE(PopupFlyingAnimation, "Kestrane::PopupFlyingAnimation") {
  type.Base<PopupAnimation>()
      .Field("target", &PopupFlyingAnimation::target)
      .Field("from", &PopupFlyingAnimation::from)
      .Field("to", &PopupFlyingAnimation::to)
      .Field("duration", &PopupFlyingAnimation::duration);
}

}  // namespace Kestrane
