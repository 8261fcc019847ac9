#pragma once

#include "platform/physics/Collider.h"

namespace Engine {

// Where the last move of a character mover touched something, as bit flags.
enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };

// An upright capsule moved by code: Move displaces it, stopping at solid colliders and
// sliding along them. It applies no gravity itself. Triggers see it like a kinematic body.
class CharacterController : public Collider {
 public:
  ColliderField<Vector3> center{*this, Vector3{0.0f}};  // local units
  ColliderField<float> radius{*this, 0.5f};             // local units
  ColliderField<float> height{*this, 2.0f};             // local units, end to end; below 2·radius it is a ball
  ColliderField<float> skinWidth{*this, 0.02f};         // units kept clear of what it touches

  // Moves by `motion` (world units, absolute, not per second) and returns what it touched.
  CollisionFlags Move(Vector3 motion);
  // True when the last move touched something below.
  bool isGrounded() const { return (static_cast<int>(flags_) & static_cast<int>(CollisionFlags::Below)) != 0; }
  CollisionFlags collisionFlags() const { return flags_; }
  // The displacement of the last move divided by that frame's time, units per second.
  Vector3 velocity() const { return velocity_; }

  ShapeDesc WorldShape(Vector3 lossyScale) const override;
  Vector3 LocalCenter() const override { return center; }
  std::array<float, 8> Dimensions() const override {
    return {center->x, center->y, center->z, radius, height, skinWidth, 0.0f, 0.0f};
  }

 protected:
  bool movable() const override { return true; }

 private:
  CollisionFlags flags_ = CollisionFlags::None;
  Vector3 velocity_{0.0f};
};

}  // namespace Engine
