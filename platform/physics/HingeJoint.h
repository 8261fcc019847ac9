#pragma once

#include "platform/physics/Joint.h"

namespace Engine {

// A hinge about `axis` through `anchor`: a door, a swinging arm, an elbow.
class HingeJoint : public Joint {
 public:
  bool useLimits = false;
  float minAngle = -90.0f;  // degrees from where the joint was made
  float maxAngle = 90.0f;   // degrees

 protected:
  JointHandle Make(BulletScene& scene, const JointEnds& ends) const override;
};

}  // namespace Engine
