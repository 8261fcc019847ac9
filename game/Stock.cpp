/*
 * Handles a money item's contact with a step in one go: stack, item and step all change here.
 * Detaching the item also lowers the child count by which Vehicle::UnloadStep tells that the
 * unloading is over.
 */
#include "game/Stock.h"

#include "game/BusController.h"
#include "game/InGameUI.h"
#include "game/Vehicle.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Collider.h"

STACKWAY_REGISTER_TYPE(Stock, "Stock") {}

void Stock::OnTriggerEnter(Engine::Collider& other) {
  if (!other.CompareTag("Step")) return;
  Engine::Debug::Log("stock entered step");
  // The stack being unloaded is the vehicle's, or in a bus level the bus's.
  Engine::Ref<Engine::Transform> point = Vehicle::instance         ? Vehicle::instance->stockPlacement
                                         : BusController::instance ? BusController::instance->stockPlacement
                                                                   : Engine::Ref<Engine::Transform>();
  if (!point) return;
  Engine::Transform& stack = *point;
  stack.setPosition(stack.position() + Engine::Vector3(0, kStackRaise, 0));
  // After the raise, which would otherwise miss nothing but this item's own place: that is set
  // below, in world space, and the stack's later moves no longer carry it along.
  transform().SetParent(nullptr, true);
  Engine::Object& step = other.gameObject();
  transform().setPosition(step.transform().position() + Engine::Vector3(0, kLandHeight, 0));
  step.SetActive(false);
  InGameUI::Ask("MoneyParticle", 0.1f);
}
