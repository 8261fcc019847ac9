/*
 * Sets the animator's enabled state anew each frame; without a registered vehicle the figure
 * stands still.
 */
#include "game/Passenger.h"

#include "game/Vehicle.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeRegistry.h"

STACKWAY_REGISTER_TYPE(Passenger, "Passenger") { type.Field("animator", &Passenger::animator); }

void Passenger::Update() {
  if (animator) animator->setEnabled(Vehicle::instance && Vehicle::instance->isBox);
}
