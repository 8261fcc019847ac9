/*
 * Switches a figure's bones between kinematic and dynamic, changing each bone's collider along
 * with its body. Start begins kinematic, and contact with a car schedules ActiveRagDoll by its
 * registered name.
 */
#include "game/Character.h"

#include "platform/engine/Object.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

Engine::Ref<Character> Character::instance;

STACKWAY_REGISTER_TYPE(Character, "Character") {
  type.Field("ragDoll", &Character::ragDoll)
      .Method("DeactiveRagDoll", &Character::DeactiveRagDoll)
      .Method("ActiveRagDoll", &Character::ActiveRagDoll)
      .Method("OffRagdoll", &Character::OffRagdoll);
}

namespace {

Engine::Collider* BoneCollider(Engine::Rigidbody& bone) { return bone.GetComponent<Engine::Collider>(); }

}  // namespace

void Character::Awake() {
  if (!instance) instance = this;
}

void Character::Start() { DeactiveRagDoll(); }

void Character::OnTriggerEnter(Engine::Collider& other) {
  // Whichever figure was touched, the registered one is the one that goes limp.
  if (other.CompareTag("Car") && instance) instance->Invoke("ActiveRagDoll", 2.0f);
}

void Character::DeactiveRagDoll() {
  for (auto& bone : ragDoll) {
    if (!bone) continue;
    bone->isKinematic = true;
    // As triggers the bone colliders report contacts but push nothing while the bones are
    // kinematic.
    if (auto* c = BoneCollider(*bone)) c->isTrigger = true;
  }
}

void Character::ActiveRagDoll() {
  // The figure's own collider and body are optional; the bones are released either way.
  if (auto* c = GetComponent<Engine::Collider>()) c->isTrigger = false;
  if (auto* body = GetComponent<Engine::Rigidbody>()) body->isKinematic = false;
  for (auto& bone : ragDoll) {
    if (!bone) continue;
    bone->isKinematic = false;
    if (auto* c = BoneCollider(*bone)) c->isTrigger = false;
  }
}

void Character::OffRagdoll() {
  for (auto& bone : ragDoll) {
    if (!bone) continue;
    bone->isKinematic = false;
    // Unlike ActiveRagDoll, this leaves the bone moving under physics without the collider that
    // would stop it.
    if (auto* c = BoneCollider(*bone)) c->setEnabled(false);
  }
}
