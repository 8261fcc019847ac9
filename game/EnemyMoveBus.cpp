/*
 * Walks a passenger by navigation agent or tween until it touches a "PosBus" trigger, then pins it
 * to that seat. Board records the pose relative to the seat, and LateUpdate turns it back into a
 * world pose every frame while Riding allows it.
 */
#include "game/EnemyMoveBus.h"

#include "game/BusController.h"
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
  // Repeated every frame, so an agent enabled again after boarding is switched off by the next
  // Update.
  if (isCollider && navMesh) navMesh->setEnabled(false);
}

void EnemyMoveBus::SetMove() {
  if (navMesh && _destination) navMesh->SetDestination(_destination->position());
}

void EnemyMoveBus::OnTriggerEnter(Engine::Collider& other) {
  Engine::Object& obj = other.gameObject();
  if (obj.CompareTag("PosBus")) {
    isCollider = true;
    // Undoes the trigger setting from Start, so a boarded passenger is solid; of its rotations
    // only the one about Y stays free.
    if (auto* box = GetComponent<Engine::BoxCollider>()) box->isTrigger = false;
    if (auto* body = GetComponent<Engine::Rigidbody>())
      body->constraints = Engine::RigidbodyConstraints::FreezeRotationX | Engine::RigidbodyConstraints::FreezeRotationZ;
    Board(obj.transform());
  }
  if (obj.CompareTag("EnemyRotation") && _destination)
    Engine::Tweens::Move(transform(), _destination->position(), kGlideSeconds, false);
}

void EnemyMoveBus::Board(Engine::Transform& seat) {
  seat_ = &seat;
  carrier_ = seat.GetComponentInParent<BusController>();
  // With an unrotated, unscaled seat at x = 10 and the passenger at x = 12 this stores 2; once the
  // seat reaches x = 15, LateUpdate puts the passenger at 17.
  seatPosition_ = seat.InverseTransformPoint(transform().position());
  seatRotation_ = glm::inverse(seat.rotation()) * transform().rotation();
}

bool EnemyMoveBus::Riding() const {
  if (!seat_) return false;
  return !carrier_ || carrier_->isBox;
}

void EnemyMoveBus::LateUpdate() {
  if (!Riding()) return;
  transform().setPosition(seat_->TransformPoint(seatPosition_));
  transform().setRotation(seat_->rotation() * seatRotation_);
}
