/*
 * Turns the state of the registered bus into animator booleans, every frame. Opening and closing
 * each set one boolean and clear its opposite, so the two are not left true together by Update.
 */
#include "game/ScaleBus.h"

#include "game/BusController.h"
#include "game/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeRegistry.h"

STACKWAY_REGISTER_TYPE(ScaleBus, "ScaleBus") {
  type.Field("busController", &ScaleBus::busController)
      .Field("animDoor", &ScaleBus::animDoor)
      .Method("PositionDoor", &ScaleBus::PositionDoor);
}

void ScaleBus::Start() {
  Engine::Object* holder = Engine::Object::Find("BusController");
  busController = holder ? holder->GetComponent<BusController>() : nullptr;
  if (!busController) Engine::Debug::LogWarning("bus doors found no bus named BusController");
  animDoor = GetComponent<Engine::Animator>();
}

void ScaleBus::Update() {
  const BusController* bus = BusController::instance.get();
  // The doors follow the registered bus, not the one looked up by name in Start, so a failed
  // lookup there does not stop them.
  if (!animDoor || !bus) return;
  if (bus->isPickUp && GameManager::instance && GameManager::instance->checkStopPoint) {
    animDoor->SetBool("OpenDoor", true);
    animDoor->SetBool("CloseDoor", false);
  }
  // After the opening test, so a bus that has just left a zone ends the frame closing.
  if (bus->b == 2) {
    animDoor->SetBool("CloseDoor", true);
    animDoor->SetBool("OpenDoor", false);
    animDoor->SetBool("UpDoor", false);
  }
}

// The closing flag stays set until this call or the next opening clears it; while `b` is still 2,
// the next Update sets it again.
void ScaleBus::PositionDoor() {
  if (animDoor) animDoor->SetBool("CloseDoor", false);
}
