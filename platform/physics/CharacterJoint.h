#pragma once

#include "platform/physics/Joint.h"

namespace Engine {

// A ball joint that twists about `axis` and swings within a cone: the joints of a
// rag doll's limbs. Twist is limited symmetrically by the larger of the two twist limits.
class CharacterJoint : public Joint {
 public:
  Vector3 swingAxis{0.0f, 1.0f, 0.0f};  // local direction, made perpendicular to `axis`
  float lowTwistLimit = -20.0f;          // degrees
  float highTwistLimit = 70.0f;          // degrees
  float swing1Limit = 40.0f;             // degrees about the swing axis
  float swing2Limit = 40.0f;             // degrees about the third axis

 protected:
  JointHandle Make(BulletScene& scene, const JointEnds& ends) const override;
};

}  // namespace Engine
