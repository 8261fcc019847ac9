#include "framework/core/MathUtils.h"

#include <cmath>
#include <limits>

namespace Kestrane {

float MathUtils::Clamp360(float angle) {
  // Whole turns are taken off in one step first, so a huge angle neither costs
  // a long loop nor hangs where adding 360 no longer changes the float; the
  // result is the one turn-by-turn stepping gives: [0, 360) from below, (0, 360]
  // from above.
  if (!std::isfinite(angle)) return angle;
  if (angle < -360.0f) {
    angle = std::fmod(angle, 360.0f) + 0.0f;  // + 0 turns -0 into 0
    if (angle < 0.0f) angle += 360.0f;
  }
  if (angle > 720.0f) {
    angle = std::fmod(angle, 360.0f);
    if (angle == 0.0f) angle = 360.0f;
  }
  while (angle < 0.0f) angle += 360.0f;
  while (angle > 360.0f) angle -= 360.0f;
  return angle;
}

int MathUtils::SaturatingAdd(int value, int delta) {
  int sum = 0;
  if (!__builtin_add_overflow(value, delta, &sum)) return sum;
  return delta > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

}  // namespace Kestrane
