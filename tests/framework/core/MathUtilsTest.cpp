/*
 * Checks the angle wrapping and the overflow-proof addition of MathUtils with tables of inputs and
 * results, mostly at the edges of their ranges.
 */
#include "framework/core/MathUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Kestrane::MathUtils;

TEST(MathUtils, Clamp360BringsAnglesIntoOneTurnKeepingBothEnds) {
  // Both 0 and 360 are valid results, and whole turns keep the side they come from: 1080 comes
  // down to 360, while -720 comes up to 0. Otherwise turns are added or removed, as in 725 - 720 =
  // 5.
  const std::pair<float, float> cases[] = {
      {-30, 330}, {725, 5},   {360, 360}, {0, 0},       {-360, 0},  {720, 360},
      {1080, 360}, {-720, 0}, {-725, 355}, {359.5f, 359.5f}
  };
  for (auto [in, out] : cases) {
    const float got = MathUtils::Clamp360(in);
    EXPECT_FLOAT_EQ(got, out) << in;
  }
  // Far outside one turn, where adding 360 no longer changes the number, it still ends.
  for (float huge : {1e30f, -1e30f, 3.4e38f}) {
    const float got = MathUtils::Clamp360(huge);
    EXPECT_TRUE(got >= 0.0f && got <= 360.0f) << huge;
  }
}

TEST(MathUtils, SaturatingAddHoldsAtTheIntLimits) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  struct Case { int value, delta, sum; };
  const Case cases[] = {{1, 1, 2}, {5, -1, 4}, {kMax - 1, 1, kMax}, {kMax, 1, kMax}, {kMax, -1, kMax - 1},
                        {kMin, -1, kMin}, {kMin, 1, kMin + 1}, {kMax, kMax, kMax}};
  for (const Case& c : cases) EXPECT_EQ(MathUtils::SaturatingAdd(c.value, c.delta), c.sum) << c.value << " + " << c.delta;
}
