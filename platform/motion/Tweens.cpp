/*
 * Builds each tween as a pair of closures for the manager: one reads the start value once the
 * delay has passed, the other writes a blended value on each step. Between makes that pair for
 * plain values, and the functions here supply the getter and setter. RotateLocalAxis builds its
 * own pair because it scales an angle, and DelayedCall uses an empty one as a timer.
 */
#include "platform/motion/Tweens.h"

#include <cmath>
#include <memory>

#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/motion/TweenManager.h"

namespace Engine::Tweens {
namespace {

TweenManager& Manager() { return World::Require().Get<TweenManager>(); }

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. Only the written value is rounded,
// so rounding doesn't build up over the steps.
Vector3 Snap(Vector3 v, bool snapping) {
  return snapping ? Vector3(std::round(v.x), std::round(v.y), std::round(v.z)) : v;
}

// A tween between a start value read when it starts and a fixed end value.
template <class V, class Get, class Set>
Tween Between(const Trackable* target, Get get, Set set, V to, float duration) {
  // Shared by both closures: with a copy in each, apply would never see what capture read.
  auto from = std::make_shared<V>();
  TweenPlug plug;
  // Without a target the tween isn't tied to any object's lifetime.
  if (target) plug.target = const_cast<Trackable*>(target);
  plug.capture = [from, get] { *from = get(); };
  // Progress isn't clamped, so easings can overshoot: from 2 to 4 at 1.1 writes 4.2.
  plug.apply = [from, set, to](float t) { set(*from + (to - *from) * t); };
  return Manager().Create(std::move(plug), duration);
}

}  // namespace

namespace detail {

Tween Fade(Component& owner, ColorTarget& target, float alpha, float duration) {
  ColorTarget* t = &target;  // lives as long as `owner`, which the tween watches
  return Between<float>(
      &owner, [t] { return t->color().a; },
      [t](float a) {
        // Reading the colour afresh on each step keeps changes made to the other channels
        // meanwhile.
        Engine::Color c = t->color();
        c.a = a;
        t->setColor(c);
      },
      alpha, duration);
}

Tween Color(Component& owner, ColorTarget& target, Engine::Color to, float duration) {
  ColorTarget* t = &target;
  // Between needs a type it can add, subtract and scale, so the colour travels as a vector.
  auto toVec = [](const Engine::Color& c) { return Vector4(c.r, c.g, c.b, c.a); };
  return Between<Vector4>(
      &owner, [t, toVec] { return toVec(t->color()); },
      [t](Vector4 v) { t->setColor(Engine::Color{v.x, v.y, v.z, v.w}); }, toVec(to), duration);
}

}  // namespace detail

Tween Scale(Transform& target, Vector3 to, float duration) {
  Transform* t = &target;
  return Between<Vector3>(
      t, [t] { return t->localScale(); }, [t](Vector3 v) { t->setLocalScale(v); }, to, duration);
}

Tween Scale(Transform& target, float to, float duration) { return Scale(target, Vector3(to), duration); }

Tween Move(Transform& target, Vector3 to, float duration, bool snapping) {
  Transform* t = &target;
  return Between<Vector3>(
      t, [t] { return t->position(); }, [t, snapping](Vector3 v) { t->setPosition(Snap(v, snapping)); },
      to, duration);
}

Tween LocalMove(Transform& target, Vector3 to, float duration, bool snapping) {
  Transform* t = &target;
  return Between<Vector3>(
      t, [t] { return t->localPosition(); },
      [t, snapping](Vector3 v) { t->setLocalPosition(Snap(v, snapping)); }, to, duration);
}

Tween RotateLocalAxis(Transform& target, Vector3 eulerDegrees, float duration) {
  Transform* t = &target;
  // The angles are scaled, not two rotations blended, since a full turn ends at the rotation it
  // began with: 360 degrees at progress 0.5 gives 180.
  auto from = std::make_shared<Quaternion>(Identity());
  TweenPlug plug;
  plug.target = t;
  plug.capture = [from, t] { *from = t->localRotation(); };
  // Relative to the start, about the object's own axes; a turn as large as asked.
  plug.apply = [from, t, eulerDegrees](float p) { t->setLocalRotation(*from * Euler(eulerDegrees * p)); };
  return Manager().Create(std::move(plug), duration);
}

Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration,
         const Trackable* owner) {
  return Between<float>(owner, std::move(get), std::move(set), to, duration);
}

Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
  // The wait is the tween's duration, and its completion is the call. With no target set, Kill by
  // target passes it by; stopping it takes the returned handle or a link.
  Tween t = Manager().Create(TweenPlug{}, std::max(delay, 0.0f));
  t.SetEase(Ease::Linear).SetUpdate(ignoreTimeScale).OnComplete(std::move(callback));
  return t;
}

int Kill(const Trackable& target) {
  World* world = World::Current();
  // With no world or no manager there is nothing to kill, and the count is 0.
  TweenManager* manager = world ? world->Find<TweenManager>() : nullptr;
  return manager ? manager->KillTweensOf(target) : 0;
}

}  // namespace Engine::Tweens
