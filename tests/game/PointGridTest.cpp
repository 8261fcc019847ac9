// The grid the bot reads the cars' routes into must answer exactly as a look
// at every point would, wherever the place lies: inside, on a cell's edge, far
// off the grid, and with points spread over huge distances.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "game/PointGrid.h"

namespace {

bool AnyWithinByHand(const std::vector<Engine::Vector2>& points, Engine::Vector2 place, float radius) {
  for (const auto& p : points) {
    const Engine::Vector2 d = p - place;
    if (d.x * d.x + d.y * d.y < radius * radius) return true;
  }
  return false;
}

TEST(PointGrid, AnswersAsEveryPointLookedAt) {
  struct Case {
    const char* name;
    float spread;  // points lie within this of the origin on each axis
    float radius;
  };
  const Case cases[] = {
      {"road sized", 300, 5.6f},  {"tight cluster", 2, 5.6f},  {"wide spread, many cells capped", 1e6f, 0.5f},
      {"tiny radius", 50, 1e-3f}, {"radius wider than all", 10, 40},
  };
  std::mt19937 random(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::uniform_real_distribution<float> along(-c.spread, c.spread);
    std::vector<Engine::Vector2> points;
    for (int i = 0; i < 2000; ++i) points.push_back({along(random), along(random)});
    const PointGrid grid(points, c.radius);
    std::uniform_real_distribution<float> place(-1.5f * c.spread, 1.5f * c.spread);
    int near = 0;
    for (int i = 0; i < 4000; ++i) {
      // Half the places lie just beside a point, where a cell boundary may fall between them.
      Engine::Vector2 at{place(random), place(random)};
      if (i % 2) at = points[i % points.size()] + Engine::Vector2(c.radius * 0.999f, 0);
      const bool want = AnyWithinByHand(points, at, c.radius);
      near += want;
      ASSERT_EQ(grid.AnyWithin(at), want) << "at " << at.x << ", " << at.y;
    }
    EXPECT_GT(near, 0);
  }
}

TEST(PointGrid, EdgeCases) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  const float huge = std::numeric_limits<float>::max();
  EXPECT_FALSE(PointGrid({}, 3).AnyWithin({0, 0})) << "no points";
  const std::vector<Engine::Vector2> one{{1, 1}};
  EXPECT_FALSE(PointGrid(one, 0).AnyWithin({1, 1})) << "no radius";
  EXPECT_TRUE(PointGrid(one, 1).AnyWithin({1.5f, 1}));
  EXPECT_FALSE(PointGrid(one, 1).AnyWithin({2, 1})) << "exactly at the radius is not within";
  EXPECT_FALSE(PointGrid(one, 1).AnyWithin({nan, 1}));
  EXPECT_FALSE(PointGrid(one, 1).AnyWithin({-huge, huge})) << "far off the grid";

  // Points off the map never count and do not upset the rest.
  const std::vector<Engine::Vector2> odd{{inf, 0}, {nan, nan}, {5, 5}};
  EXPECT_TRUE(PointGrid(odd, 1).AnyWithin({5, 5.5f}));
  EXPECT_FALSE(PointGrid(odd, 1).AnyWithin({inf, 0}));

  // Points at both ends of the float range fall into one cell.
  const std::vector<Engine::Vector2> apart{{-huge, -huge}, {huge, huge}, {0, 0}};
  const PointGrid wide(apart, 1);
  EXPECT_TRUE(wide.AnyWithin({0.5f, 0}));
  EXPECT_TRUE(wide.AnyWithin({huge, huge}));
  EXPECT_FALSE(wide.AnyWithin({3, 0}));
}

}  // namespace
