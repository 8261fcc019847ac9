#include "platform/motion/SplinePath.h"

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace Engine {
namespace {

// A bend of a quarter circle and an S between straights: the kind of road a level has.
std::vector<glm::vec3> CurvedRoad() {
  return {{0, 0, 0}, {0, 0, 10}, {5, 0, 18}, {12, 0, 20}, {20, 0, 26}, {20, 1, 35}, {14, 1, 42}};
}

TEST(SplinePath, PassesThroughItsPoints) {
  const auto points = CurvedRoad();
  SplinePath path(points);
  EXPECT_NEAR(glm::distance(path.SampleAt(0).position, points.front()), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(path.SampleAt(path.Length()).position, points.back()), 0.0f, 1e-4f);
  for (const glm::vec3& p : points) {
    const float s = path.NearestDistance(p);
    EXPECT_NEAR(glm::distance(path.SampleAt(s).position, p), 0.0f, 1e-3f);
  }
}

TEST(SplinePath, EqualDistancesAreEqualArcs) {
  SplinePath path(CurvedRoad());
  // Walk at 60 steps per second at 7 units per second: the chord sum over each second
  // matches the speed within a tenth of a percent anywhere along the road.
  const float speed = 7.0f;
  const float dt = 1.0f / 60.0f;
  for (float start = 0.0f; start + speed < path.Length(); start += 3.0f) {
    float travelled = 0.0f;
    glm::vec3 last = path.SampleAt(start).position;
    for (int i = 1; i <= 60; ++i) {
      const glm::vec3 p = path.SampleAt(start + speed * dt * i).position;
      travelled += glm::distance(p, last);
      last = p;
    }
    EXPECT_NEAR(travelled, speed, speed * 1e-3f) << "from " << start;
  }
}

TEST(SplinePath, StraightLineIsExact) {
  const std::vector<glm::vec3> line = {{0, 0, 0}, {0, 0, 4}, {0, 0, 10}};
  SplinePath path(line);
  EXPECT_NEAR(path.Length(), 10.0f, 1e-4f);
  const auto s = path.SampleAt(2.5f);
  EXPECT_NEAR(s.position.z, 2.5f, 1e-4f);
  EXPECT_NEAR(s.tangent.z, 1.0f, 1e-5f);
  EXPECT_NEAR(path.SampleAt(-3.0f).position.z, 0.0f, 1e-6f);  // clamped at the ends
  EXPECT_NEAR(path.SampleAt(30.0f).position.z, 10.0f, 1e-4f);
}

TEST(SplinePath, DegenerateInputs) {
  EXPECT_EQ(SplinePath().Length(), 0.0f);
  const std::vector<glm::vec3> one = {{1, 2, 3}, {1, 2, 3}};
  SplinePath single(one);
  EXPECT_EQ(single.Length(), 0.0f);
  EXPECT_EQ(single.SampleAt(5.0f).position, glm::vec3(1, 2, 3));
}

}  // namespace
}  // namespace Engine
