/*
 * Keeps the first live marker registered and lets trigger contacts pass without effect.
 */
#include "game/Multiplicator.h"

#include "platform/engine/TypeRegistry.h"

Engine::Ref<Multiplicator> Multiplicator::instance;

STACKWAY_REGISTER_TYPE(Multiplicator, "Multiplicator") {}

void Multiplicator::Awake() {
  if (!instance) instance = this;
}

void Multiplicator::OnTriggerEnter(Engine::Collider&) {}
