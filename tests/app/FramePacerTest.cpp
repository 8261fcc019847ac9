#include "app/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using App::FramePacer;
using Ms = std::chrono::milliseconds;

// Each case: the times (ms) at which successive frames finish their work, and
// the wake-up time the pacer answers for each, at 10 ms a frame.
TEST(FramePacer, WakesOnItsGridAndNeverSleepsALateFrame) {
  struct Case {
    const char* what;
    std::vector<int> done, wake;
  };
  const Case cases[] = {
      {"the first frame waits one period", {3}, {13}},
      {"early frames sleep to their grid points", {0, 13, 24}, {10, 20, 30}},
      {"a late frame does not sleep and the grid is kept", {0, 25, 28, 33}, {10, 20, 30, 40}},
      {"lagging by exactly the limit still catches up", {0, 50, 52}, {10, 20, 30}},
      {"a run far behind starts a new grid without sleeping", {0, 55, 58}, {10, 55, 65}},
      {"and again after a second stall", {0, 55, 58, 200, 203}, {10, 55, 65, 200, 210}},
  };
  for (const Case& c : cases) {
    FramePacer pacer;
    const FramePacer::Clock::time_point origin{std::chrono::seconds(100)};
    for (std::size_t i = 0; i < c.done.size(); ++i) {
      const auto wake = pacer.Next(origin + Ms(c.done[i]), Ms(10));
      EXPECT_EQ(std::chrono::duration_cast<Ms>(wake - origin).count(), c.wake[i]) << c.what << ", frame " << i;
    }
  }
}

}  // namespace
