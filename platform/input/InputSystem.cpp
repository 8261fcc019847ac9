#include "platform/input/InputSystem.h"

#include "platform/engine/GamePause.h"
#include "platform/engine/World.h"
#include "platform/input/InputSource.h"

namespace Engine {

// Input runs on the unscaled clock: a paused game (time scale 0) still
// takes presses, and a timeline's events keep their times.
void InputSystem::Run(SystemPhase) {
  const FrameClock& clock = world_.clock();
  if (InputSource* source = world_.Find<InputSource>()) source->Pump(state_, clock.unscaledTime());
  state_.Sample(static_cast<float>(clock.unscaledDeltaTime()));
  // The window going to the background is a phone's game going to the
  // background: the services hear the application pause, and the game
  // pauses (it stays paused when the window comes back, until the player resumes).
  if (const auto focus = state_.focusChange()) {
    world_.NotifyApplicationPause(!*focus);
    if (!*focus) GamePause::Pause();
  }
}

}  // namespace Engine
