/*
 * Ties a collider to the physics: enabling registers it, disabling unregisters it, and a field
 * written in between flags it for the next sync.
 */
#include "platform/physics/Collider.h"

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace Engine {

Rigidbody* Collider::attachedRigidbody() const {
  if (link_.bodyKnown) return link_.body.get();
  // Not simulated yet (before its first tick): the body it will belong to.
  if (movable()) return nullptr;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    // A disabled body is passed over and the search goes on upwards.
    if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->enabled()) return rb;
  }
  return nullptr;
}

void detail::ColliderFieldWritten(Collider& owner) {
  // Null while unregistered; such a write still counts, as registering flags the collider.
  if (PhysicsWorld* physics = owner.link_.physics) physics->Flag(owner);
}

void Collider::OnEnable() { World::Require().Get<PhysicsWorld>().Register(*this); }

void Collider::OnDisable() {
  // A collider can outlive the physics, which then has nothing to unregister.
  if (PhysicsWorld* physics = World::Require().Find<PhysicsWorld>()) physics->Unregister(*this);
}

STACKWAY_REGISTER_TYPE(Collider, "Engine::Collider") {
  type.Base<Behaviour>().Field("isTrigger", &Collider::isTrigger);
}

}  // namespace Engine
