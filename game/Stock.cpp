#include "game/Stock.h"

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
  if (!Vehicle::instance || !Vehicle::instance->stockPlacement) return;
  Engine::Transform& stack = *Vehicle::instance->stockPlacement;
  stack.setPosition(stack.position() + Engine::Vector3(0, kStackRaise, 0));
  transform().SetParent(nullptr, true);
  Engine::Object& step = other.gameObject();
  transform().setPosition(step.transform().position() + Engine::Vector3(0, kLandHeight, 0));
  step.SetActive(false);
  if (InGameUI::instance) InGameUI::instance->Invoke("MoneyParticle", 0.1f);
}
