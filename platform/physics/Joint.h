#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/physics/BulletScene.h"

namespace Engine {

class PhysicsWorld;
class Rigidbody;

// Ties the Rigidbody on its own object to `connectedBody` (or to its place in the world
// when none). The joint is made once both bodies simulate, where they stand then, and
// remade when either body is; joined bodies do not collide with each other.
class Joint : public Behaviour {
 public:
  Ref<Rigidbody> connectedBody;
  Vector3 anchor{0.0f};               // the pivot, in the object's local space
  Vector3 axis{1.0f, 0.0f, 0.0f};     // local direction (hinge axis, twist axis)

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Makes the Bullet joint of this kind between `ends`, whose anchor is already scaled.
  virtual JointHandle Make(BulletScene& scene, const JointEnds& ends) const = 0;

 private:
  friend class PhysicsWorld;
  // Makes the joint between two simulated bodies (`connected` 0: the world), with the
  // anchor scaled as the object is, since it is given in the object's local space.
  JointHandle Attach(BulletScene& scene, BodyHandle body, BodyHandle connected) const;
  struct Link {
    Ref<Rigidbody> own;  // the body on its own object, as last found
    JointHandle handle = 0;
    BodyHandle body = 0;
    BodyHandle connected = 0;
  } link_;
};

}  // namespace Engine
