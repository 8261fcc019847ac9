/*
 * Turns one animator parameter into a blend weight or an accumulated spin, which Offset and
 * Rotation report as a change from the rest pose. Advance needs a bound animator, so it calls Bind
 * each time, as OnEnable does. Hold and Spin follow a boolean, while Pulse consumes a trigger and
 * runs a timed rise and fall.
 */
#include "platform/anim/ProceduralClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

namespace Engine {

void ProceduralClip::OnEnable() {
  Bind();
  // Taken on the first enable only: later the transform may hold a pose that clips have moved,
  // which must not become the rest pose.
  if (!hasRest_) {
    restPosition_ = transform().localPosition();
    restRotation_ = transform().localRotation();
    hasRest_ = true;
  }
  World::Require().Get<AnimationSystem>().Add(*this);
}

Animator* ProceduralClip::NearestAnimator() {
  const std::uint64_t layout = Component::layoutStamp();
  if (layout != nearestAtLayout_) {
    nearest_ = GetComponentInParent<Animator>();
    nearestAtLayout_ = layout;
  }
  return nearest_.get();
}

void ProceduralClip::Bind() {
  Animator* want = animator ? animator.get() : NearestAnimator();
  const bool trigger = mode == ClipMode::Pulse;
  // Hold and Spin both read a boolean, so switching between them keeps the binding; switching to
  // or from Pulse declares the parameter anew.
  if (want == bound_.get() && parameter == declared_ && trigger == declaredTrigger_) return;
  bound_ = want;
  declared_ = parameter;
  declaredTrigger_ = trigger;
  parameterAt_ = -1;
  if (want) {
    want->Declare(parameter, trigger);
    // Resets made before this binding do not concern the clip; only a later change of the count
    // clears its state.
    seenResets_ = want->resets();
  }
}

int ProceduralClip::ParameterAt(const Animator& a) {
  // Only a found index is kept. While the answer is -1 the search runs again on each call, and
  // Advance reads the parameter by name.
  if (parameterAt_ < 0) parameterAt_ = a.IndexOf(parameter, mode == ClipMode::Pulse);
  return parameterAt_;
}

void ProceduralClip::OnDisable() {
  if (auto* system = World::Require().Find<AnimationSystem>()) system->Remove(*this);
}

void ProceduralClip::Reset() {
  weight_ = 0.0f;
  spin_ = Vector3(0.0f);
  pulseTime_ = -1.0f;
}

void ProceduralClip::Advance(float dt) {
  Bind();  // code may set the fields after adding the clip
  Animator* a = bound_.get();
  if (!a || !a->isActiveAndEnabled()) return;  // clips move only while it runs
  if (a->resets() != seenResets_) {
    seenResets_ = a->resets();
    Reset();
  }
  dt *= a->speed;
  const float blendRate = blendTime > 0.0f ? dt / blendTime : 1.0f;
  switch (mode) {
    case ClipMode::Hold:
    case ClipMode::Spin: {
      const int at = ParameterAt(*a);
      // The comparison flips the boolean when whenFalse is set: false != true turns the clip on.
      const bool on = (at >= 0 ? a->ValueAt(at) : a->GetBool(parameter)) != whenFalse;
      weight_ = blendTime > 0.0f ? MoveTowards(weight_, on ? 1.0f : 0.0f, blendRate) : (on ? 1.0f : 0.0f);
      if (mode == ClipMode::Spin) {
        // The weight scales the speed, so a spin starts and stops gradually. At weight 0 the angle
        // stays where it is and does not return to rest.
        spin_ += rotation * dt * weight_;
        for (int i = 0; i < 3; ++i) spin_[i] = std::fmod(spin_[i], 360.0f);
      }
      break;
    }
    case ClipMode::Pulse: {
      if (pulseTime_ < 0.0f) {
        const int at = ParameterAt(*a);
        // Read only while idle, so this clip leaves a trigger set during a pulse alone until that
        // pulse has ended.
        if (at >= 0 ? a->ConsumeTriggerAt(at) : a->ConsumeTrigger(parameter)) pulseTime_ = 0.0f;
      }
      if (pulseTime_ < 0.0f) break;
      pulseTime_ += dt;
      const float length = std::max(duration, 1e-3f);
      if (pulseTime_ >= length) {
        pulseTime_ = -1.0f;
        weight_ = 0.0f;
        break;
      }
      // In over the blend time, out over the blend time before the end.
      const float blend = std::clamp(blendTime, 1e-3f, length / 2.0f);
      // The smaller of the two ramps wins. With length 0.5 and blend 0.2, the weight is 0.5 at 0.1
      // s, 1 at 0.25 s (1.25 clamped) and 0.5 again at 0.4 s.
      weight_ = Clamp01(std::min(pulseTime_ / blend, (length - pulseTime_) / blend));
      break;
    }
  }
}

Vector3 ProceduralClip::Offset() const { return mode == ClipMode::Spin ? Vector3(0.0f) : offset * weight_; }

Quaternion ProceduralClip::Rotation() const {
  const Vector3 degrees = mode == ClipMode::Spin ? spin_ : rotation * weight_;
  // Compares bits, not values: 0 and -0 count as different, which costs one needless conversion
  // but never gives a stale rotation.
  if (!poseKnown_ || std::memcmp(&degrees, &poseDegrees_, sizeof degrees) != 0) {
    poseDegrees_ = degrees;
    poseRotation_ = Euler(degrees);
    poseKnown_ = true;
  }
  return poseRotation_;
}

STACKWAY_REGISTER_TYPE(ProceduralClip, "Engine::ProceduralClip") {
  type.Base<Behaviour>()
      .Field("animator", &ProceduralClip::animator)
      .Field("parameter", &ProceduralClip::parameter)
      .Field("mode", &ProceduralClip::mode)
      .Field("whenFalse", &ProceduralClip::whenFalse)
      .Field("rotation", &ProceduralClip::rotation)
      .Field("offset", &ProceduralClip::offset)
      .Field("blendTime", &ProceduralClip::blendTime)
      .Field("duration", &ProceduralClip::duration);
}

}  // namespace Engine
