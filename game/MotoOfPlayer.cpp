/*
 * Registers the newest motorbike and makes its parts kinematic at the start;
 * SetPartsKinematic(false) hands them over to physics.
 */
#include "game/MotoOfPlayer.h"

#include "platform/engine/Object.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"

Engine::Ref<MotoOfPlayer> MotoOfPlayer::intance;

STACKWAY_REGISTER_TYPE(MotoOfPlayer, "MotoOfPlayer") { type.Field("modolMoto", &MotoOfPlayer::modolMoto); }

void MotoOfPlayer::Awake() { intance = this; }

void MotoOfPlayer::Start() { SetPartsKinematic(true); }

void MotoOfPlayer::SetPartsKinematic(bool kinematic) {
  for (auto& part : modolMoto) {
    // Empty slots and parts without a rigid body are passed over.
    if (!part) continue;
    if (auto* body = part->GetComponent<Engine::Rigidbody>()) body->isKinematic = kinematic;
  }
}
