/*
 * Checks a set of per-slot flags that is emptied by visiting it. Taken gathers the slots TakeEach
 * hands out, so the tests compare plain lists, and a second call shows what the first left behind.
 */
#include "platform/physics/SlotFlags.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace Engine {
namespace {

std::vector<std::size_t> Taken(SlotFlags& flags) {
  std::vector<std::size_t> out;
  flags.TakeEach([&](std::size_t slot) { out.push_back(slot); });
  return out;
}

TEST(SlotFlags, TakenLowestFirstAcrossWordsAndClearedOnce) {
  SlotFlags flags;
  // 3 is given twice but must come out once; 63 and 64 lie on either side of a multiple of 64.
  for (std::size_t slot : {200u, 3u, 64u, 63u, 0u, 3u}) flags.Set(slot);
  EXPECT_EQ(Taken(flags), (std::vector<std::size_t>{0, 3, 63, 64, 200}));
  EXPECT_TRUE(Taken(flags).empty());
}

TEST(SlotFlags, TheLastPlaceMovingIntoAFreedOneTakesItsFlagAlong) {
  struct Case {
    bool lastSet, freedSet;
  };
  for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
    SlotFlags flags;
    if (c.freedSet) flags.Set(5);
    if (c.lastSet) flags.Set(130);
    // Cleared before the move, so only slot 130's flag decides the result: {5} if it was set,
    // otherwise nothing, whatever 5 held.
    flags.Clear(5);  // its collider left
    flags.Move(130, 5);
    EXPECT_EQ(Taken(flags), c.lastSet ? std::vector<std::size_t>{5} : std::vector<std::size_t>{})
        << c.lastSet << c.freedSet;
  }
}

TEST(SlotFlags, AFlagSetAgainWhileVisitedWaitsForTheNextTime) {
  SlotFlags flags;
  flags.Set(7);
  flags.Set(70);
  std::vector<std::size_t> seen;
  flags.TakeEach([&](std::size_t slot) {
    seen.push_back(slot);
    // Raised during its own visit: this pass must not hand out 7 again, yet must not lose it.
    if (slot == 7) flags.Set(7);
  });
  EXPECT_EQ(seen, (std::vector<std::size_t>{7, 70}));
  EXPECT_EQ(Taken(flags), std::vector<std::size_t>{7});
}

}  // namespace
}  // namespace Engine
