#pragma once

#include <cstdint>
#include <string>

#include "platform/anim/ClipMode.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Engine {

class Animator;

// A piece of animation declared in level data, on the object it moves: one parameter of
// an animator drives its object's local rotation and offset away from the pose the
// object had when the clip first became live (its rest pose).
//
// Several clips on one object add up (offsets summed, rotations applied in component
// order). Clips move only while their animator is enabled; a Pulse clip consumes the
// trigger it reads when it starts playing.
class ProceduralClip : public Behaviour {
 public:
  Ref<Animator> animator;   // none: the nearest Animator on this object or above
  std::string parameter;    // the boolean (Hold, Spin) or trigger (Pulse) it reads
  ClipMode mode = ClipMode::Hold;
  bool whenFalse = false;   // Hold, Spin: play while the boolean is false instead
  Vector3 rotation{0.0f};   // Euler degrees of the pose; degrees per second for Spin
  Vector3 offset{0.0f};     // local position offset of the pose (Hold, Pulse)
  float blendTime = 0.2f;   // seconds to blend in or out
  float duration = 0.5f;    // Pulse: seconds from start to end

  // How far the pose is blended in, 0..1.
  float weight() const { return weight_; }

  // One frame of the clip; the animation system calls these.
  void Advance(float dt);
  Vector3 Offset() const;
  Quaternion Rotation() const;
  Animator* BoundAnimator() const { return bound_.get(); }
  // Finds the animator and declares the parameter when they are new or changed.
  void Bind();
  // The object's local pose before any clip moved it.
  Vector3 restPosition() const { return restPosition_; }
  Quaternion restRotation() const { return restRotation_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Reset();
  // The nearest Animator on this object or above, searched again only after the
  // objects' components or parents changed somewhere.
  Animator* NearestAnimator();
  // Where `parameter` is kept in the bound animator `a`, found once per binding; -1 when
  // it has no parameter of the clip's kind by that name.
  int ParameterAt(const Animator& a);

  Ref<Animator> nearest_;
  std::uint64_t nearestAtLayout_ = ~std::uint64_t{0};  // layout stamp of that search; all ones: none yet
  Ref<Animator> bound_;
  std::string declared_;
  bool declaredTrigger_ = false;
  bool hasRest_ = false;
  Vector3 restPosition_{0.0f};
  Quaternion restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  float weight_ = 0.0f;
  Vector3 spin_{0.0f};      // accumulated degrees
  float pulseTime_ = -1.0f; // seconds into a pulse; below 0 when idle
  std::uint32_t seenResets_ = 0;
  int parameterAt_ = -1;  // ParameterAt's answer for bound_; -1 also while not yet asked
  // The last pose rotation and the Euler degrees it was made from: a clip mostly holds
  // still, fully in or out, and then needs no new rotation.
  mutable bool poseKnown_ = false;
  mutable Vector3 poseDegrees_{0.0f};
  mutable Quaternion poseRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Engine
