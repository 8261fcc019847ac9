#include "platform/physics/Collider.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace Engine {

Rigidbody* Collider::attachedRigidbody() const { return link_.body.get(); }

void Collider::OnEnable() { World::Require().Get<PhysicsWorld>().Register(*this); }

void Collider::OnDisable() {
  if (PhysicsWorld* physics = World::Require().Find<PhysicsWorld>()) physics->Unregister(*this);
}

STACKWAY_REGISTER_TYPE(Collider, "Engine::Collider") {
  type.Base<Behaviour>().Field("isTrigger", &Collider::isTrigger);
}

}  // namespace Engine
