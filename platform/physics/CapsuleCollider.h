#pragma once

#include "platform/physics/Collider.h"

namespace Engine {

// A capsule along one of the object's axes: a cylinder with half-ball ends. A height
// below twice the radius makes a ball.
class CapsuleCollider : public Collider {
 public:
  ColliderField<Vector3> center{*this, Vector3{0.0f}};  // local units
  ColliderField<float> radius{*this, 0.5f};             // local units
  ColliderField<float> height{*this, 2.0f};             // local units, end to end
  ColliderField<int> direction{*this, 1};               // 0 = X, 1 = Y, 2 = Z

  ShapeDesc WorldShape(Vector3 lossyScale) const override;
  Vector3 LocalCenter() const override { return center; }
  std::array<float, 8> Dimensions() const override {
    return {center->x, center->y, center->z, radius, height, static_cast<float>(direction.get()), 0.0f, 0.0f};
  }
};

}  // namespace Engine
