/*
 * Steps a kept wake-up time forward by one period per frame.
 */
#include "app/FramePacer.h"

namespace App {

// With period 10 and grid point 100, now 140 gives 110, but 141 gives 141.
FramePacer::Clock::time_point FramePacer::Next(Clock::time_point now, Clock::duration period) {
  if (next_ == Clock::time_point{})
    next_ = now + period;
  else if (now - next_ > period * kMaxLagPeriods)
    next_ = now;
  else
    next_ += period;
  return next_;
}

}  // namespace App
