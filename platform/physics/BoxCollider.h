#pragma once

#include "platform/physics/Collider.h"

namespace Engine {

// An axis-aligned box in the object's own space, scaled with the object.
class BoxCollider : public Collider {
 public:
  ColliderField<Vector3> center{*this, Vector3{0.0f}};  // local units
  ColliderField<Vector3> size{*this, Vector3{1.0f}};    // local units, edge lengths

  ShapeDesc WorldShape(Vector3 lossyScale) const override;
  Vector3 LocalCenter() const override { return center; }
  std::array<float, 8> Dimensions() const override {
    return {center->x, center->y, center->z, size->x, size->y, size->z, 0.0f, 0.0f};
  }
};

}  // namespace Engine
