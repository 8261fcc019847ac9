/*
 * Gives the physics a box's world-scaled half extents and registers its centre and size fields
 * under the collider base.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/engine/TypeRegistry.h"

namespace Engine {

ShapeDesc BoxCollider::WorldShape(Vector3 lossyScale) const {
  ShapeDesc d;
  d.kind = ShapeKind::Box;
  // A mirrored scale must not make an extent negative: size 3 at scale -2 gives 3.
  d.halfExtents = glm::abs(size.get() * lossyScale) * 0.5f;
  return d;
}

STACKWAY_REGISTER_TYPE(BoxCollider, "Engine::BoxCollider") {
  type.Base<Collider>().Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
}

}  // namespace Engine
