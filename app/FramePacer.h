#pragma once
// The wake-up times of a window run paced at a fixed rate. Frames are meant
// to start on a grid one period apart; a frame that ends early sleeps to its
// grid point, a late one starts the next at once, and the grid is kept so a
// short stall is made up by the frames after it. A run that has fallen
// further behind than a few periods gives the backlog up and starts a new
// grid at the present moment, without sleeping: the frame is already late.

#include <chrono>

namespace App {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  /// How many periods a run may lag behind its grid before the grid starts again.
  static constexpr int kMaxLagPeriods = 4;

  /// Called when a frame's work is done at `now`: the time to sleep until
  /// before the next frame starts (`now` or earlier means do not sleep).
  Clock::time_point Next(Clock::time_point now, Clock::duration period);

 private:
  Clock::time_point next_{};
};

}  // namespace App
