/*
 * Describes a ball joint to the scene as a cone-twist constraint, when Joint::Attach calls Make.
 */
#include "platform/physics/CharacterJoint.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/TypeRegistry.h"

namespace Engine {

JointHandle CharacterJoint::Make(BulletScene& scene, const JointEnds& ends) const {
  ConeTwistDesc d;
  d.ends = ends;
  d.twistAxis = axis;
  d.swingAxis = swingAxis;
  // The description has one twist limit for both directions, so the larger size wins: -20 and 70
  // give 70 degrees each way.
  d.twistLimit = std::max(std::abs(lowTwistLimit), std::abs(highTwistLimit));
  d.swing1Limit = swing1Limit;
  d.swing2Limit = swing2Limit;
  return scene.AddConeTwist(d);
}

STACKWAY_REGISTER_TYPE(CharacterJoint, "Engine::CharacterJoint") {
  type.Base<Joint>()
      .Field("swingAxis", &CharacterJoint::swingAxis)
      .Field("lowTwistLimit", &CharacterJoint::lowTwistLimit)
      .Field("highTwistLimit", &CharacterJoint::highTwistLimit)
      .Field("swing1Limit", &CharacterJoint::swing1Limit)
      .Field("swing2Limit", &CharacterJoint::swing2Limit);
}

}  // namespace Engine
