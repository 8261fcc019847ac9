/*
 * Seeded generator with four 32-bit words of state: Seed fills them, Next steps them, and Value
 * and both ranges are derived from Next's output.
 */
#include "platform/engine/RandomSource.h"

#include "platform/engine/World.h"

namespace Engine {

RandomSource::RandomSource(World& world) { Seed(world.config().seed); }

void RandomSource::Seed(uint32_t seed) {
  // splitmix64 spreads a small seed over the whole state (never all zero).
  uint64_t x = seed;
  for (auto& word : s_) {
    x += 0x9E3779B97F4A7C15ull;
    uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    word = static_cast<uint32_t>(z ^ (z >> 31));
  }
  if (!(s_[0] | s_[1] | s_[2] | s_[3])) s_[0] = 1;
}

uint32_t RandomSource::Next() {
  uint32_t t = s_[3];
  uint32_t s = s_[0];
  s_[3] = s_[2];
  s_[2] = s_[1];
  s_[1] = s;
  t ^= t << 11;
  t ^= t >> 8;
  s_[0] = t ^ s ^ (s >> 19);
  return s_[0];
}

// Keeps 23 bits, which a float holds exactly, and divides by their maximum, 8388607, so both 0 and
// 1 can come out.
float RandomSource::Value() { return static_cast<float>(Next() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu); }

int RandomSource::Range(int min, int max) {
  if (max <= min) return min;
  // Widened to 64 bits because max - min can overflow int. Range(-2, 3) has span 5, so r is 0 to 4
  // and the result -2 to 2.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  uint64_t r = (static_cast<uint64_t>(Next()) << 32 | Next()) % span;
  return static_cast<int>(min + static_cast<int64_t>(r));
}

float RandomSource::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace Engine
