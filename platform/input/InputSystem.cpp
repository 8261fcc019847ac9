#include "platform/input/InputSystem.h"

#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/input/InputSource.h"

namespace Engine {

void InputSystem::Run(SystemPhase) {
  if (InputSource* source = world_.Find<InputSource>()) source->Pump(state_, Time::time());
  state_.Sample(Time::unscaledDeltaTime());
}

}  // namespace Engine
