/*
 * Walks a passenger to the bus and attaches it there. SetMove hands the goal to the agent, a
 * marker tagged "EnemyRotation" starts a glide, and contact with "PosBus" sets `isCollider`, after
 * which Update keeps the agent off.
 */
#include "game/EnemyMoveBus.h"

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/motion/NavMeshAgent.h"
#include "platform/motion/Tweens.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

STACKWAY_REGISTER_TYPE(EnemyMoveBus, "EnemyMoveBus") {
  type.Field("_destination", &EnemyMoveBus::_destination)
      .Field("navMesh", &EnemyMoveBus::navMesh)
      .Field("isCollider", &EnemyMoveBus::isCollider)
      .Method("SetMove", &EnemyMoveBus::SetMove);
}

void EnemyMoveBus::Start() {
  navMesh = GetComponent<Engine::NavMeshAgent>();
  if (auto* box = GetComponent<Engine::BoxCollider>()) box->isTrigger = true;
}

void EnemyMoveBus::Update() {
  // Repeated every frame, so the agent is switched off again if something enables it after
  // boarding.
  if (isCollider && navMesh) navMesh->setEnabled(false);
}

void EnemyMoveBus::SetMove() {
  if (navMesh && _destination) navMesh->SetDestination(_destination->position());
}

void EnemyMoveBus::OnTriggerEnter(Engine::Collider& other) {
  Engine::Object& obj = other.gameObject();
  if (obj.CompareTag("PosBus")) {
    isCollider = true;
    // Start made this box a trigger for the walk; on boarding it becomes solid.
    if (auto* box = GetComponent<Engine::BoxCollider>()) box->isTrigger = false;
    // Turning about X and Z is frozen so that physics cannot tip the passenger over; Y stays free.
    if (auto* body = GetComponent<Engine::Rigidbody>())
      body->constraints = Engine::RigidbodyConstraints::FreezeRotationX | Engine::RigidbodyConstraints::FreezeRotationZ;
    // On board: the passenger goes where the bus goes instead of staying on the kerb.
    transform().SetParent(&obj.transform(), true);
  }
  if (obj.CompareTag("EnemyRotation") && _destination)
    Engine::Tweens::Move(transform(), _destination->position(), kGlideSeconds, false);
}
