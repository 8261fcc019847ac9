// The rotation helpers give, to the bit, what their first plain forms gave: a level
// replays the same only while every angle a follower is given stays the same number.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "platform/engine/Math.h"

using namespace Engine;

namespace {

// The plain forms, kept as they were written first.
namespace plain {
constexpr float kRadToDeg = 57.29577951308232f;
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 360.0f - 1e-4f) d = 0;
  return d;
}
Quaternion Euler(Vector3 degrees) {
  Vector3 r = glm::radians(degrees);
  Quaternion qx = glm::angleAxis(r.x, kRight);
  Quaternion qy = glm::angleAxis(r.y, kUp);
  Quaternion qz = glm::angleAxis(r.z, kForward);
  return qy * qx * qz;
}
Vector3 EulerAngles(const Quaternion& q) {
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto at = [&](int row, int col) { return m[col][row]; };
  float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  } else {
    y = std::atan2(-at(2, 0), at(0, 0));
    z = 0;
  }
  return {Wrap360(x * kRadToDeg), Wrap360(y * kRadToDeg), Wrap360(z * kRadToDeg)};
}
}  // namespace plain

template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Angles as the game has them (whole and fractional degrees, negative ones, past a full
// turn, the signed zeros and the poles where x is ±90) and plain random ones.
std::vector<Vector3> Angles() {
  std::mt19937 rng(20261223);
  std::uniform_real_distribution<float> any(-720.0f, 720.0f);
  std::uniform_int_distribution<int> whole(-360, 360);
  const float special[] = {0.0f, -0.0f, 90.0f, -90.0f, 270.0f, 180.0f, 360.0f, 359.99995f, 1e-30f, -1e-30f};
  std::vector<Vector3> out;
  for (float a : special)
    for (float b : special) out.push_back({a, b, any(rng)}), out.push_back({b, any(rng), a});
  for (int i = 0; i < 20000; ++i) {
    out.push_back({any(rng), any(rng), any(rng)});
    out.push_back({static_cast<float>(whole(rng)), static_cast<float>(whole(rng)), static_cast<float>(whole(rng))});
    out.push_back({90.0f + any(rng) * 1e-4f, any(rng), any(rng)});  // about the pole
  }
  return out;
}

TEST(RotationBits, EulerIsItsAxisTurnsAsBefore) {
  for (Vector3 e : Angles()) {
    ASSERT_TRUE(SameBits(Euler(e), plain::Euler(e))) << e.x << " " << e.y << " " << e.z;
    ASSERT_TRUE(SameBits(Euler(e), AxisTurn(e.y, kUp) * AxisTurn(e.x, kRight) * AxisTurn(e.z, kForward)));
  }
}

TEST(RotationBits, EulerAnglesOfEveryAxisSetAsBefore) {
  std::mt19937 rng(7);
  std::normal_distribution<float> n(0.0f, 1.0f);
  std::vector<Quaternion> rotations;
  for (Vector3 e : Angles()) rotations.push_back(Euler(e));
  // Unnormalised, tiny and huge ones too: EulerAngles normalises first.
  for (int i = 0; i < 20000; ++i) rotations.push_back(Quaternion(n(rng), n(rng), n(rng), n(rng)) * (i % 3 ? 1.0f : 1e-3f));
  rotations.push_back(Quaternion(0, 0, 0, 0));
  rotations.push_back(Quaternion(std::nanf(""), 0, 0, 0));
  for (const Quaternion& q : rotations) {
    const Vector3 all = plain::EulerAngles(q);
    ASSERT_TRUE(SameBits(EulerAngles(q), all));
    for (int mask = 0; mask < 8; ++mask) {
      const EulerAxes axes{(mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0};
      const Vector3 some = EulerAngles(q, axes);
      for (int i = 0; i < 3; ++i) {
        const bool asked = (mask >> i) & 1;
        const float expected = asked ? all[i] : 0.0f;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(some[i]), std::bit_cast<std::uint32_t>(expected))
            << "axis " << i << " mask " << mask;
      }
    }
  }
}

TEST(RotationBits, ARemainderBelowAFullTurnIsTheAngleItself) {
  // EulerAngles wraps without dividing where the angle is below a full turn.
  std::mt19937 rng(11);
  std::uniform_int_distribution<std::uint32_t> bits;
  for (int i = 0; i < 1000000; ++i) {
    const float d = std::bit_cast<float>(bits(rng));
    if (!(std::abs(d) < 360.0f)) continue;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(std::fmod(d, 360.0f)), std::bit_cast<std::uint32_t>(d)) << d;
  }
  for (float d : {0.0f, -0.0f, 359.99997f, -359.99997f, 1e-45f, -1e-45f})
    EXPECT_EQ(std::bit_cast<std::uint32_t>(std::fmod(d, 360.0f)), std::bit_cast<std::uint32_t>(d)) << d;
}

}  // namespace
