/*
 * Gives the ball's world-size shape and registers its fields by name.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

#include "platform/engine/TypeRegistry.h"

namespace Engine {

ShapeDesc SphereCollider::WorldShape(Vector3 lossyScale) const {
  const Vector3 s = glm::abs(lossyScale);
  ShapeDesc d;
  d.kind = ShapeKind::Sphere;
  // Signs are dropped, so mirrored objects work: radius 0.5 at scale (1, -3, 2) gives 1.5.
  d.radius = std::abs(radius) * std::max({s.x, s.y, s.z});
  return d;
}

STACKWAY_REGISTER_TYPE(SphereCollider, "Engine::SphereCollider") {
  type.Base<Collider>().Field("center", &SphereCollider::center).Field("radius", &SphereCollider::radius);
}

}  // namespace Engine
