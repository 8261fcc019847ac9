/*
 * Switches off the car's spline follower: after a short routine for a solid collision, at once for
 * a trigger contact with the player. Both paths end in StopFollowing.
 */
#include "game/Car.h"

#include "game/MotoOfPlayer.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/motion/SplineFollower.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

STACKWAY_REGISTER_TYPE(Car, "Car") { type.Routine("CarCollider", &Car::CarCollider); }

void Car::OnCollisionEnter(Engine::Collision& collision) {
  Engine::Object& other = collision.gameObject();
  // The routine is started by its registered name, so the two strings must match.
  if (other.CompareTag("Car")) StartCoroutine("CarCollider");
  if (other.CompareTag("MotoPlayer")) StartCoroutine("CarCollider");
}

void Car::OnTriggerEnter(Engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  StopFollowing();
  // The car stops even when no motorbike is registered.
  if (MotoOfPlayer::intance) MotoOfPlayer::intance->SetPartsKinematic(false);
}

Engine::Routine Car::CarCollider() {
  co_await Engine::Wait(kStopDelay);
  StopFollowing();
}

void Car::StopFollowing() {
  if (auto* f = GetComponent<Engine::SplineFollower>()) f->follow = false;
}
