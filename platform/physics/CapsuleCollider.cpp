/*
 * Scales the capsule's local sizes into a world-space shape description, and registers its fields
 * by name for the type registry.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include "platform/engine/TypeRegistry.h"

namespace Engine {

ShapeDesc CapsuleCollider::WorldShape(Vector3 lossyScale) const {
  const Vector3 s = glm::abs(lossyScale);
  // Keeps s[axis] below in bounds; a direction of 7 acts as Z.
  const int axis = std::clamp(direction.get(), 0, 2);
  // The radius follows the larger of the two scales across the axis.
  const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
  ShapeDesc d;
  d.kind = ShapeKind::Capsule;
  d.axis = axis;
  d.radius = std::abs(radius) * across;
  // Never shorter than the ball: defaults at scale (3, 1, 1) give radius 1.5 and height max(2, 3)
  // = 3.
  d.height = std::max(std::abs(height) * s[axis], 2.0f * d.radius);
  return d;
}

STACKWAY_REGISTER_TYPE(CapsuleCollider, "Engine::CapsuleCollider") {
  type.Base<Collider>()
      .Field("center", &CapsuleCollider::center)
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
}

}  // namespace Engine
