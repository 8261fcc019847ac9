// The debug menu's corner regions and its ten-press opening sequence.
#include "framework/ui/CheatCorner.h"
#include "framework/ui/CheatSequence.h"

#include <gtest/gtest.h>

#include <vector>

namespace Kestrane {
namespace {

TEST(CheatCorner, RegionsHaveStrictBounds) {
  struct Case { float x, y; CheatCorner corner; };
  for (const Case& c : std::vector<Case>{
           {0, 0, CheatCorner::BottomLeft},      {99.9f, 99.9f, CheatCorner::BottomLeft},
           {100, 50, CheatCorner::None},         {50, 100, CheatCorner::None},
           {1079, 10, CheatCorner::BottomRight}, {980, 10, CheatCorner::None},
           {10, 1900, CheatCorner::TopLeft},     {10, 1820, CheatCorner::None},
           {1000, 1821, CheatCorner::TopRight},  {540, 960, CheatCorner::None}}) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(ClassifyCheatCorner(c.x, c.y), c.corner);
  }
}

TEST(CheatCorner, SequenceIsHardToHitByChance) {
  for (size_t i = 0; i < kCheatSequence.size(); ++i) {
    EXPECT_NE(kCheatSequence[i], CheatCorner::None);
    if (i > 0) {
      EXPECT_NE(kCheatSequence[i], kCheatSequence[i - 1]) << "press " << i;
    }
  }
}

TEST(CheatCorner, WrongPressRestartsFromZero) {
  int counter = 0;
  for (int i = 0; i < 5; ++i) counter = AdvanceCheatSequence(counter, kCheatSequence[i]);
  EXPECT_EQ(counter, 5);
  // A wrong corner, and a press outside every corner, both reset.
  const CheatCorner wrong = kCheatSequence[5] == CheatCorner::TopLeft ? CheatCorner::TopRight : CheatCorner::TopLeft;
  EXPECT_EQ(AdvanceCheatSequence(counter, wrong), 0);
  EXPECT_EQ(AdvanceCheatSequence(counter, CheatCorner::None), 0);
  // Even when the wrong press is the sequence's first corner it does not start a new attempt.
  if (kCheatSequence[5] != kCheatSequence[0]) {
    EXPECT_EQ(AdvanceCheatSequence(counter, kCheatSequence[0]), 0);
  }

  // Ten correct presses with a wrong one in between: the remaining five are not enough.
  counter = 0;
  for (int i = 0; i < 10; ++i) {
    if (i == 5) counter = AdvanceCheatSequence(counter, CheatCorner::None);
    counter = AdvanceCheatSequence(counter, kCheatSequence[i]);
  }
  EXPECT_LT(counter, 10);

  counter = 0;
  for (CheatCorner press : kCheatSequence) counter = AdvanceCheatSequence(counter, press);
  EXPECT_EQ(counter, 10);
  EXPECT_EQ(AdvanceCheatSequence(counter, CheatCorner::None), 10);  // once open, it stays complete
}

}  // namespace
}  // namespace Kestrane
