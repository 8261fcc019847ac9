#pragma once

#include "platform/physics/Collider.h"

namespace Engine {

// A ball; its radius grows with the largest of the object's scale components.
class SphereCollider : public Collider {
 public:
  ColliderField<Vector3> center{*this, Vector3{0.0f}};  // local units
  ColliderField<float> radius{*this, 0.5f};             // local units

  ShapeDesc WorldShape(Vector3 lossyScale) const override;
  Vector3 LocalCenter() const override { return center; }
  std::array<float, 8> Dimensions() const override {
    return {center->x, center->y, center->z, radius, 0.0f, 0.0f, 0.0f, 0.0f};
  }
};

}  // namespace Engine
