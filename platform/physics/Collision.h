#pragma once

#include "platform/engine/Math.h"

namespace Engine {

class Collider;
class Object;
class Rigidbody;
class Transform;

// What a behaviour hears when its object's solid collider starts touching another.
// Handed to OnCollisionEnter for the length of the call only: keep Refs, not it.
class Collision {
 public:
  Collision(Collider& other, Vector3 point, Vector3 normal, Vector3 relativeVelocity, float impulse)
      : other_(&other), point_(point), normal_(normal), relativeVelocity_(relativeVelocity),
        impulse_(impulse) {}

  // The other collider, its object and transform.
  Collider& collider() const { return *other_; }
  Object& gameObject() const;
  Transform& transform() const;
  // The other collider's rigid body, or nullptr when it is static.
  Rigidbody* rigidbody() const;
  // A point where they touch (world space) and the surface normal there, pointing from
  // the other collider towards the receiver.
  Vector3 point() const { return point_; }
  Vector3 normal() const { return normal_; }
  // The receiver's velocity minus the other's, at the contact, as the tick began.
  Vector3 relativeVelocity() const { return relativeVelocity_; }
  // The total push between the two in that tick, kg·units/s.
  float impulse() const { return impulse_; }

 private:
  Collider* other_;
  Vector3 point_;
  Vector3 normal_;
  Vector3 relativeVelocity_;
  float impulse_;
};

}  // namespace Engine
