#pragma once
// Frame time of the current world. Game time advances by the frame's real
// step times the time scale; real time ignores the scale. Headless runs use a
// fixed frame time and a virtual real-time clock, so every run is exact.
//
// In frame n (counting from 0) with a fixed step dt and scale 1: time() is n·dt
// (the game time at the start of the frame), deltaTime() is dt, frameCount()
// is n. Inside FixedUpdate and the physics tick, time() is the tick's time (never
// later than the frame's: the ticks catch up to it) and deltaTime() is
// fixedDeltaTime().

namespace Engine {

class Time {
 public:
  /// Game time at the start of this frame, seconds.
  static float time();
  /// Game time step of this frame (0 at time scale 0), seconds.
  static float deltaTime();
  /// Real time step of this frame, seconds.
  static float unscaledDeltaTime();
  /// Game time ignoring the time scale, seconds.
  static float unscaledTime();
  /// Exponentially smoothed deltaTime.
  static float smoothDeltaTime();
  /// The physics tick, 0.02 s.
  static float fixedDeltaTime();
  /// Game time of the current physics tick.
  static float fixedTime();
  /// Real time since the world started (virtual in headless runs), seconds.
  static float realtimeSinceStartup();
  /// Frames begun since the world started, from 0.
  static int frameCount();
  /// Scale of game time against real time; 0 pauses game time.
  static float timeScale();
  static void setTimeScale(float scale);
  /// Longest game-time step a frame may take (catch-up cap), seconds.
  static float maximumDeltaTime();
};

}  // namespace Engine
