#pragma once
// The world's seeded random number source (xorshift128), read through Random.

#include <cstdint>

namespace Engine {

class World;

class RandomSource {
 public:
  explicit RandomSource(World& world);
  explicit RandomSource(uint32_t seed) { Seed(seed); }
  /// Restarts the sequence from `seed`; the same seed gives the same sequence.
  void Seed(uint32_t seed);
  /// 32 random bits.
  uint32_t Next();
  /// Uniform in [0, 1], both ends included.
  float Value();
  /// Uniform integer in [min, max); min when max <= min.
  int Range(int min, int max);
  /// Uniform in [min, max], both ends included.
  float Range(float min, float max);

 private:
  uint32_t s_[4] = {1, 2, 3, 4};
};

}  // namespace Engine
