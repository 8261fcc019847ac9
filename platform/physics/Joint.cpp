/*
 * Registers joints while they are enabled. PhysicsWorld::SyncJoints calls Attach once the bodies
 * have handles, and Attach leaves the kind of joint to Make.
 */
#include "platform/physics/Joint.h"

#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace Engine {

JointHandle Joint::Attach(BulletScene& scene, BodyHandle body, BodyHandle connected) const {
  // Scaled per component: anchor (0, 1, 0) at scale (2, 3, 2) becomes (0, 3, 0).
  return Make(scene, JointEnds{body, connected, anchor * transform().lossyScale()});
}

void Joint::OnEnable() { World::Require().Get<PhysicsWorld>().Register(*this); }

// Unregister also removes the made joint from the scene, so enabling again makes a new one.
void Joint::OnDisable() {
  if (PhysicsWorld* physics = World::Require().Find<PhysicsWorld>()) physics->Unregister(*this);
}

STACKWAY_REGISTER_TYPE(Joint, "Engine::Joint") {
  type.Base<Behaviour>()
      .Field("connectedBody", &Joint::connectedBody)
      .Field("anchor", &Joint::anchor)
      .Field("axis", &Joint::axis);
}

}  // namespace Engine
