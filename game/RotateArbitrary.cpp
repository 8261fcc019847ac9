/*
 * Advances the local Euler angles each frame: at 90 degrees per second, a smoothed frame time of
 * 0.02 s adds 1.8 degrees.
 */
#include "game/RotateArbitrary.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"

STACKWAY_REGISTER_TYPE(Kestrane::RotateArbitrary, "Kestrane::RotateArbitrary") {
  type.Field("speed", &Kestrane::RotateArbitrary::speed);
}

namespace Kestrane {

void RotateArbitrary::Update() {
  Engine::Transform& t = transform();
  t.setLocalEulerAngles(t.localEulerAngles() + speed * Engine::Time::smoothDeltaTime());
}

}  // namespace Kestrane
