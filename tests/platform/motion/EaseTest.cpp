/*
 * Checks the easing curves through Evaluate, which maps a progress value to an eased one. Known
 * values pin the shape of some curves, a fine scan finds the overshoot of OutBack, and a walk over
 * the enum checks the end points that the curves share.
 */
#include "platform/motion/Ease.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

struct EasePoint {
  Ease ease;
  float t;
  float value;
};

TEST(Ease, ValuesAtFixedPoints) {
  // The Out forms mirror the In forms: OutBack at 0.25 is 1 minus InBack at 0.75, that is 1 -
  // 0.18259 = 0.81741. Values below 0 or above 1 are right for the Back curves, so results must
  // not be clamped.
  const EasePoint points[] = {
      {Ease::Linear, 0.25f, 0.25f},     {Ease::Linear, 0.5f, 0.5f},
      {Ease::OutQuad, 0.25f, 0.4375f},  {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InQuad, 0.5f, 0.25f},      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InBack, 0.5f, -0.08770f},  {Ease::InBack, 0.75f, 0.18259f},
      {Ease::OutBack, 0.25f, 0.81741f}, {Ease::OutBack, 0.5f, 1.08770f},
      {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::OutBounce, 0.5f, 0.765625f},
  };
  for (const EasePoint& p : points) {
    EXPECT_NEAR(Evaluate(p.ease, p.t), p.value, 1e-4f)
        << "ease " << static_cast<int>(p.ease) << " at " << p.t;
  }
}

TEST(Ease, OutBackPeaksAboutTenPercentPastTheEnd) {
  float peak = 0.0f, at = 0.0f;
  for (int i = 0; i <= 1000; ++i) {
    const float t = i / 1000.0f;
    if (Evaluate(Ease::OutBack, t) > peak) {
      peak = Evaluate(Ease::OutBack, t);
      at = t;
    }
  }
  EXPECT_NEAR(peak, 1.1f, 1e-3f);
  // The curve is nearly flat around its top, so the place of the peak is given more room than its
  // height.
  EXPECT_NEAR(at, 0.58f, 0.02f);
}

TEST(Ease, EveryEasingStartsAtZeroAndEndsAtOne) {
  // Walks the enum by number, so its values must stay contiguous; an easing added after
  // InOutBounce would not be visited until the upper bound is moved.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0.0f), 0.0f, 1e-5f) << "ease " << e;
    EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1.0f), 1.0f, 1e-5f) << "ease " << e;
    // The in-out forms (every third from InOutSine) meet in the middle.
    if (e >= static_cast<int>(Ease::InOutSine) && (e - static_cast<int>(Ease::InOutSine)) % 3 == 0) {
      EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0.5f), 0.5f, 1e-4f) << "ease " << e;
    }
  }
}

}  // namespace
}  // namespace Engine
