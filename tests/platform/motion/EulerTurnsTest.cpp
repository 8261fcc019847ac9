#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "platform/motion/EulerTurns.h"

namespace Engine {
namespace {

// A run of angles as a follower gives them: some axes held for a while, one changing,
// the signed zeros swapping, now and then all three new.
TEST(EulerTurns, EveryResultIsEulersToTheBit) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> any(-400.0f, 400.0f);
  std::uniform_int_distribution<int> pick(0, 9);
  EulerTurns turns;
  Vector3 e{0.0f, 0.0f, 0.0f};
  for (int i = 0; i < 20000; ++i) {
    switch (pick(rng)) {
      case 0: e = {any(rng), any(rng), any(rng)}; break;
      case 1: e.x = -e.x; break;
      case 2: e.z = e.z == 0.0f ? -e.z : 0.0f; break;
      case 3: e.x = 90.0f; break;
      case 4: break;  // all three as they were
      default: e.y = any(rng); break;
    }
    const Quaternion got = turns(e);
    const Quaternion expected = Euler(e);
    ASSERT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << i << ": " << e.x << " " << e.y << " " << e.z;
  }
}

}  // namespace
}  // namespace Engine
