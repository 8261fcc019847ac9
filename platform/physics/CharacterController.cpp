/*
 * Sizes the capsule of a mover driven by code and carries out its moves. Move hands the
 * displacement to PhysicsWorld, which writes the new position to the transform. The flags and
 * velocity worked out from that stay readable until the next Move.
 */
#include "platform/physics/CharacterController.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace Engine {

ShapeDesc CharacterController::WorldShape(Vector3 lossyScale) const {
  const Vector3 s = glm::abs(lossyScale);
  ShapeDesc d;
  d.kind = ShapeKind::Capsule;
  d.axis = 1;
  // A zero radius or scale still leaves a radius of 1e-3.
  d.radius = std::max(std::abs(radius) * std::max(s.x, s.z), 1e-3f);
  d.height = std::max(std::abs(height) * s.y, 2.0f * d.radius);
  return d;
}

CollisionFlags CharacterController::Move(Vector3 motion) {
  // Read first, because MoveCharacter changes the transform.
  const Vector3 before = transform().position();
  const MoveResult r = World::Require().Get<PhysicsWorld>().MoveCharacter(*this, motion);
  int flags = 0;
  if (r.sides) flags |= static_cast<int>(CollisionFlags::Sides);
  if (r.above) flags |= static_cast<int>(CollisionFlags::Above);
  if (r.below) flags |= static_cast<int>(CollisionFlags::Below);
  flags_ = static_cast<CollisionFlags>(flags);
  const float dt = Time::deltaTime();
  // Measures the distance covered, not the one asked for: a motion of 1 stopped after 0.5 in 0.02
  // s gives 25 units/s. When no time has passed it is zero, which avoids the division.
  velocity_ = dt > 0.0f ? (transform().position() - before) / dt : Vector3(0.0f);
  return flags_;
}

STACKWAY_REGISTER_TYPE(CharacterController, "Engine::CharacterController") {
  type.Base<Collider>()
      .Field("center", &CharacterController::center)
      .Field("radius", &CharacterController::radius)
      .Field("height", &CharacterController::height)
      .Field("skinWidth", &CharacterController::skinWidth);
}

}  // namespace Engine
