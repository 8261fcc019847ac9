/*
 * Compares curve evaluation with values worked out by hand, including times outside the key range.
 */
#include "framework/core/AnimationCurve.h"

#include <gtest/gtest.h>

using Kestrane::AnimationCurve;

TEST(AnimationCurve, HoldsItsEndsAndFollowsHermiteSegmentsBetweenKeys) {
  const AnimationCurve line({{0, 0, 1, 1}, {2, 2, 1, 1}});  // slopes matching a straight line
  const AnimationCurve ease({{0, 0, 0, 0}, {1, 1, 0, 0}});  // smoothstep
  // For ease at t = 0.25, smoothstep gives 3 * 0.0625 - 2 * 0.015625 = 0.15625, which a straight
  // line would miss.
  const struct {
    const AnimationCurve* curve;
    float t, value;
  } cases[] = {
      {&line, -1, 0}, {&line, 0.5f, 0.5f}, {&line, 1.5f, 1.5f}, {&line, 3, 2},
      {&ease, 0.5f, 0.5f}, {&ease, 0.25f, 0.15625f}, {&ease, 1, 1},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.t), c.value, 1e-6f) << c.t;
  EXPECT_EQ(AnimationCurve().Evaluate(1), 0);
  EXPECT_EQ(AnimationCurve({{3, 7}}).Evaluate(-5), 7);
}
