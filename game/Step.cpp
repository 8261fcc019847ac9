/*
 * Registers Step for scenes; its trigger handler has an empty body.
 */
#include "game/Step.h"

#include "platform/engine/TypeRegistry.h"

STACKWAY_REGISTER_TYPE(Step, "Step") {}

void Step::OnTriggerEnter(Engine::Collider&) {}
