/*
 * Describes a hinge to the scene when Joint::Attach calls Make.
 */
#include "platform/physics/HingeJoint.h"

#include "platform/engine/TypeRegistry.h"

namespace Engine {

JointHandle HingeJoint::Make(BulletScene& scene, const JointEnds& ends) const {
  // SyncJoints has the joint made again when a body's handle changes, not when one of these fields
  // does.
  HingeDesc d;
  d.ends = ends;
  d.axis = axis;
  d.useLimits = useLimits;
  d.minAngle = minAngle;
  d.maxAngle = maxAngle;
  return scene.AddHinge(d);
}

STACKWAY_REGISTER_TYPE(HingeJoint, "Engine::HingeJoint") {
  type.Base<Joint>()
      .Field("useLimits", &HingeJoint::useLimits)
      .Field("minAngle", &HingeJoint::minAngle)
      .Field("maxAngle", &HingeJoint::maxAngle);
}

}  // namespace Engine
