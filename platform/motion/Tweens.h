#pragma once

// Tweens.h: the tweening functions behaviours call. Each returns a Tween handle to chain
// settings on (see Tween.h). Defaults: out-quad easing, one cycle, no delay, game time,
// killed when done.
//
// A tween of a component or transform dies silently with its target. Callbacks may
// capture `this` of a behaviour: link the tween to it (SetLink) when its target is not
// on the same object, so the callback cannot outlive it.

#include <concepts>
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/motion/ColorTarget.h"
#include "platform/motion/Tween.h"

namespace Engine {

class Transform;

namespace Tweens {

namespace detail {
Tween Fade(Component& owner, ColorTarget& target, float alpha, float duration);
Tween Color(Component& owner, ColorTarget& target, Engine::Color to, float duration);
}  // namespace detail

// Fades the alpha of an image or label from its current value to `alpha` (0..1); the
// other channels stay as they are.
template <class T>
  requires std::derived_from<T, Component> && std::derived_from<T, ColorTarget>
Tween Fade(T& target, float alpha, float duration) {
  return detail::Fade(target, target, alpha, duration);
}

// Blends the whole colour from its current value to `to`.
template <class T>
  requires std::derived_from<T, Component> && std::derived_from<T, ColorTarget>
Tween Color(T& target, Engine::Color to, float duration) {
  return detail::Color(target, target, to, duration);
}

// Local scale from its current value to `to`.
Tween Scale(Transform& target, Vector3 to, float duration);
Tween Scale(Transform& target, float to, float duration);

// World position from its current value to `to`; `snapping` rounds to whole units.
Tween Move(Transform& target, Vector3 to, float duration, bool snapping = false);
// Local position likewise.
Tween LocalMove(Transform& target, Vector3 to, float duration, bool snapping = false);

// Turns by `eulerDegrees` about the object's own axes, added to its rotation when the
// tween starts: (0, 0, 360) is a full turn about local Z. Angles past 360 are turns.
Tween RotateLocalAxis(Transform& target, Vector3 eulerDegrees, float duration);

// Any float, through a getter and a setter; killed with `owner` when one is given.
Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration,
         const Trackable* owner = nullptr);

// Runs `callback` after `delay` seconds, in real time unless `ignoreTimeScale` is false.
Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = true);

// Kills, without completing, every tween of `target`; returns how many.
int Kill(const Trackable& target);

}  // namespace Tweens
}  // namespace Engine
