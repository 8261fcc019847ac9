#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/motion/EulerTurns.h"
#include "platform/motion/FollowDirection.h"

namespace Engine {

class SplinePath;
class SplineRoute;
class Transform;

// Moves its object along a route at constant speed while `follow` is on, and stops at
// the ends (staying on). It runs after the per-frame rules of each frame, so a switch
// turned in Update takes effect in the same frame.
//
// The follower keeps its own distance along the route. When something else has moved
// the object since the follower last placed it (a respawn, a level that starts off the
// road), it first finds the point of the route nearest to the object and goes on from
// there.
//
// Orientation: the route's direction of travel in the forward sense (+Z along the curve,
// +Y up), turned by `rotationOffset`. Only the Euler axes that are switched on are
// applied; the others keep the object's own angles.
class SplineFollower : public Behaviour {
 public:
  Ref<SplineRoute> route;
  bool follow = false;              // moves only while on
  float speed = 0.0f;               // units per second along the curve
  FollowDirection direction = FollowDirection::Forward;
  Vector3 rotationOffset{0.0f};     // Euler degrees, added to the route's orientation
  bool applyRotationX = false;      // pitch from the route
  bool applyRotationY = false;      // yaw from the route
  bool applyRotationZ = false;      // roll from the route

  // Distance along the route from its start, world units.
  float distance() const { return distance_; }
  // Puts the object at `d` along the route now (clamped to the route).
  void SetDistance(float d);

  // One frame of travel; the follower system calls it.
  void Advance(float dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Place(const SplinePath& path);
  // The world rotation to give the object where the route runs along `tangent`.
  Quaternion Turn(Vector3 tangent, const Transform& t);

  float distance_ = 0.0f;
  bool placed_ = false;        // distance_ matches where the object was put
  Vector3 lastPlaced_{0.0f};
  // Euler(rotationOffset), and Euler of the angles the object is given: each keeps what
  // stays the same from frame to frame (the offset, a car's pitch and roll).
  EulerTurns offsetTurn_;
  EulerTurns ownTurn_;
  // The last turn and what it was worked out from: on a straight stretch the direction,
  // and so the turn, stays the same to the bit from frame to frame.
  struct Turned {
    bool known = false;
    Vector3 tangent{0.0f};
    Quaternion own{1.0f, 0.0f, 0.0f, 0.0f};  // the object's rotation then, where it counts
    Vector3 offset{0.0f};
    bool x = false, y = false, z = false;    // the axes applied
    Quaternion turn{1.0f, 0.0f, 0.0f, 0.0f};
  };
  Turned lastTurn_;
  bool warned_ = false;
};

}  // namespace Engine
