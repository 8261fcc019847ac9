/*
 * Finds the two keys around a time and blends their values and slopes with cubic Hermite weights.
 */
#include "framework/core/AnimationCurve.h"

#include <algorithm>

namespace Kestrane {

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0.0f;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The checks above leave a time strictly inside the curve, so a key exists on both sides. Where
  // two inner keys share a time, the later one starts the segment, which makes a step.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  const float span = b.time - a.time;
  if (span <= 0.0f) return b.value;
  const float s = (time - a.time) / span;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  // Slopes are per unit of time while s runs from 0 to 1, hence the factor `span`. Keys (0, 0) and
  // (2, 10) with flat slopes give 1.5625 at time 0.5.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace Kestrane
