#pragma once
// Random ranges from the current world's seeded source: runs with the same
// seed draw the same numbers.

#include <cstdint>

namespace Engine {

class Random {
 public:
  /// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  /// Uniform in [min, max], both ends included.
  static float Range(float min, float max);
  /// Uniform in [0, 1], both ends included.
  static float value();
  /// Restarts the sequence.
  static void InitState(uint32_t seed);
};

}  // namespace Engine
