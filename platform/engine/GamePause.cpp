/*
 * Pausing parks the clock's time scale in per-world state and leaves zero in its place until the
 * resume.
 */
#include "platform/engine/GamePause.h"

#include "platform/engine/World.h"

namespace Engine {

namespace {
GamePauseState& State() { return World::Require().Get<GamePauseState>(); }
}  // namespace

bool GamePause::paused() {
  World* world = World::Current();
  const GamePauseState* state = world ? world->Find<GamePauseState>() : nullptr;
  return state && state->paused;
}

void GamePause::Pause() {
  GamePauseState& state = State();
  // A second pause would save that zero as scaleBefore, and Resume would then leave time stopped.
  if (state.paused) return;
  FrameClock& clock = World::Require().clock();
  state.paused = true;
  state.scaleBefore = clock.timeScale();
  clock.setTimeScale(0.0);
}

void GamePause::Resume() {
  GamePauseState& state = State();
  // Unpaused, a scale of 0.5 set meanwhile would be overwritten by scaleBefore, 1.0 at first.
  if (!state.paused) return;
  state.paused = false;
  World::Require().clock().setTimeScale(state.scaleBefore);
}

}  // namespace Engine
