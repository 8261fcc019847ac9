/*
 * Checks the order and timing of scheduled work by setting the host's clock by hand and ticking.
 */
#include <gtest/gtest.h>

#include "FakeHost.h"

namespace Sdk {
namespace {

TEST(Scheduler, RunsDueWorkEarliestFirstAndNeverInsideTheAskingCall) {
  Testing::FakeHost host;
  Scheduler scheduler(host);
  std::vector<std::string> ran;
  scheduler.After(0.5, [&] { ran.push_back("b@0.5"); });
  scheduler.After(0.1, [&] { ran.push_back("a@0.1"); });
  scheduler.After(0.5, [&] { ran.push_back("c@0.5"); });
  const auto cancelled = scheduler.After(0.2, [&] { ran.push_back("cancelled"); });
  scheduler.After(0, [&] {
    ran.push_back("now");
    // Work asked for while ticking waits for the next tick, even when already due.
    scheduler.After(0, [&] { ran.push_back("next tick"); });
  });
  EXPECT_TRUE(ran.empty());
  scheduler.Cancel(cancelled);
  scheduler.Tick();
  EXPECT_EQ(ran, (std::vector<std::string>{"now"}));
  host.now = 0.49;
  scheduler.Tick();
  // Work due at 0 runs before the work due at 0.1, although it was asked for last. At 0.49 the two
  // items due at 0.5 still wait; when they run, b precedes c because it was asked for first.
  EXPECT_EQ(ran, (std::vector<std::string>{"now", "next tick", "a@0.1"}));
  host.now = 0.5;
  scheduler.Tick();
  EXPECT_EQ(ran, (std::vector<std::string>{"now", "next tick", "a@0.1", "b@0.5", "c@0.5"}));
  EXPECT_EQ(scheduler.pending(), 0u);
}

}  // namespace
}  // namespace Sdk
