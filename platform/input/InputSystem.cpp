#include "platform/input/InputSystem.h"

#include "platform/engine/World.h"
#include "platform/input/InputSource.h"

namespace Engine {

// Input runs on the unscaled clock: a paused game (time scale 0) still
// takes presses, and a timeline's events keep their times.
void InputSystem::Run(SystemPhase) {
  const FrameClock& clock = world_.clock();
  if (InputSource* source = world_.Find<InputSource>()) source->Pump(state_, clock.unscaledTime());
  state_.Sample(static_cast<float>(clock.unscaledDeltaTime()));
}

}  // namespace Engine
