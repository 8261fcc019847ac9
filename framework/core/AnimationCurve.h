#pragma once
// A curve of keys (time, value, in and out slopes), evaluated with cubic
// Hermite segments between neighbouring keys and held flat before the first
// and after the last key.

#include <vector>

namespace Kestrane {

/// One key of a curve; slopes are value change per unit of time.
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

class AnimationCurve {
 public:
  /// The keys, in ascending time.
  std::vector<Keyframe> keys;

  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {}

  /// The curve's value at `time`; 0 for a curve without keys.
  float Evaluate(float time) const;
};

}  // namespace Kestrane
