#pragma once
// The player's pause: game time stands still (time scale 0) so that
// everything timed in game time waits — followers, physics, timed sequences,
// delayed calls, tweens on game time — while real time, sound, input and the
// interface go on. Resuming gives back the time scale that was in force.
//
// One pause for the whole world, whoever asked for it: the pause button, a
// key, a gamepad, or the window going to the background (input/InputSystem).
// Each flow's pause panel shows itself whenever the world is paused, so a
// pause never leaves the player without a way back.

namespace Engine {

class GamePause {
 public:
  /// True while paused.
  static bool paused();
  /// Stops game time; does nothing while already paused.
  static void Pause();
  /// Gives back the time scale from before the pause; nothing while not paused.
  static void Resume();
  /// Share of its volume that music keeps while paused.
  static constexpr float kMusicDuck = 0.3f;
};

/// The state behind GamePause, one per world.
struct GamePauseState {
  bool paused = false;
  double scaleBefore = 1.0;
};

}  // namespace Engine
