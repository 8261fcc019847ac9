/*
 * Reads and changes a body's motion through the Bullet scene once the body has a handle there, and
 * otherwise through pending values kept in link_. The getters look at the pending values first, so
 * a velocity set before the body exists reads back at once. Registration with the physics system
 * follows OnEnable and OnDisable, and Settings() gathers the public fields into the form the scene
 * takes.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace Engine {
namespace {
// May return null, so callers check it before use; the getters then report zero or false.
PhysicsWorld* Physics() {
  World* world = World::Current();
  return world ? world->Find<PhysicsWorld>() : nullptr;
}
}  // namespace

BodySettings Rigidbody::Settings() const {
  BodySettings s;
  s.kinematic = isKinematic;
  s.mass = mass;
  s.useGravity = useGravity;
  s.drag = drag;
  s.angularDrag = angularDrag;
  const RigidbodyConstraints pos[3] = {RigidbodyConstraints::FreezePositionX,
                                       RigidbodyConstraints::FreezePositionY,
                                       RigidbodyConstraints::FreezePositionZ};
  const RigidbodyConstraints rot[3] = {RigidbodyConstraints::FreezeRotationX,
                                       RigidbodyConstraints::FreezeRotationY,
                                       RigidbodyConstraints::FreezeRotationZ};
  // HasFlag wants every bit of the flag set. Constraints of 18 (2 | 16) freeze position and
  // rotation on X only, while FreezePosition (14) sets all three position entries.
  for (int i = 0; i < 3; ++i) {
    s.freezePosition[i] = HasFlag(constraints, pos[i]);
    s.freezeRotation[i] = HasFlag(constraints, rot[i]);
  }
  return s;
}

Vector3 Rigidbody::velocity() const {
  if (link_.hasPendingVelocity) return link_.pendingVelocity;
  PhysicsWorld* physics = Physics();
  return physics && link_.handle ? physics->scene().Velocity(link_.handle) : Vector3(0.0f);
}

void Rigidbody::setVelocity(Vector3 v) {
  PhysicsWorld* physics = Physics();
  if (physics && link_.handle) {
    physics->scene().SetVelocity(link_.handle, v);
  } else {
    // Not simulated yet: given to the body when it is made.
    link_.pendingVelocity = v;
    link_.hasPendingVelocity = true;
  }
}

Vector3 Rigidbody::angularVelocity() const {
  if (link_.hasPendingAngular) return link_.pendingAngular;
  PhysicsWorld* physics = Physics();
  return physics && link_.handle ? physics->scene().AngularVelocity(link_.handle) : Vector3(0.0f);
}

void Rigidbody::setAngularVelocity(Vector3 w) {
  PhysicsWorld* physics = Physics();
  if (physics && link_.handle) {
    physics->scene().SetAngularVelocity(link_.handle, w);
  } else {
    link_.pendingAngular = w;
    link_.hasPendingAngular = true;
  }
}

void Rigidbody::AddImpulse(Vector3 impulse) {
  PhysicsWorld* physics = Physics();
  if (physics && link_.handle) {
    physics->scene().ApplyImpulse(link_.handle, impulse);
  } else if (!isKinematic) {
    // Builds on velocity(), which returns the pending value if there is one, so impulses given
    // before the body exists add up: at mass 2, two impulses of 4 leave 2, then 4. The floor on
    // mass keeps a zero or negative mass from dividing by zero or reversing the push.
    link_.pendingVelocity = velocity() + impulse / std::max(mass, 1e-4f);
    link_.hasPendingVelocity = true;
  }
}

bool Rigidbody::IsSleeping() const {
  PhysicsWorld* physics = Physics();
  return physics && link_.handle && physics->scene().IsSleeping(link_.handle);
}

void Rigidbody::OnEnable() { World::Require().Get<PhysicsWorld>().Register(*this); }

void Rigidbody::OnDisable() {
  // Without a current world or its physics system there is nothing to leave, so this does nothing.
  if (PhysicsWorld* physics = Physics()) physics->Unregister(*this);
}

STACKWAY_REGISTER_TYPE(Rigidbody, "Engine::Rigidbody") {
  type.Base<Behaviour>()
      .Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("constraints", &Rigidbody::constraints);
}

}  // namespace Engine
