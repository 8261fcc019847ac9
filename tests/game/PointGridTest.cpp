// The grid the bot reads its road's spots into must find exactly the points a
// look at every point would, wherever the place lies (inside, on a cell's
// edge, far off the grid, with points spread over huge distances), and must
// never say a place is further from the points than it is.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "game/PointGrid.h"

namespace {

std::vector<size_t> WithinByHand(const std::vector<Engine::Vector2>& points, Engine::Vector2 place, float radius) {
  std::vector<size_t> found;
  for (size_t i = 0; i < points.size(); ++i) {
    const Engine::Vector2 d = place - points[i];
    if (d.x * d.x + d.y * d.y < radius * radius) found.push_back(i);
  }
  return found;
}

std::vector<size_t> Within(const PointGrid& grid, Engine::Vector2 place) {
  std::vector<size_t> found;
  grid.ForEachWithin(place, [&](size_t i) { found.push_back(i); });
  std::sort(found.begin(), found.end());
  return found;
}

float NearestByHand(const std::vector<Engine::Vector2>& points, Engine::Vector2 place) {
  double nearest = std::numeric_limits<double>::infinity();
  for (const auto& p : points) {
    const double dx = double(p.x) - place.x, dy = double(p.y) - place.y;
    nearest = std::min(nearest, dx * dx + dy * dy);
  }
  return static_cast<float>(std::sqrt(nearest));
}

TEST(PointGrid, FindsWhatEveryPointLookedAtFindsAndNeverOverstatesClearance) {
  struct Case {
    const char* name;
    float spread;  // points lie within this of the origin on each axis
    float radius;
    int points;
  };
  const Case cases[] = {
      {"road sized", 300, 5.6f, 2000}, {"tight cluster", 2, 5.6f, 2000}, {"wide spread, cells capped", 1e6f, 0.5f, 2000},
      {"tiny radius", 50, 1e-3f, 2000}, {"radius wider than all", 10, 40, 2000}, {"few points far apart", 500, 3, 5},
  };
  std::mt19937 random(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::uniform_real_distribution<float> along(-c.spread, c.spread);
    std::vector<Engine::Vector2> points;
    for (int i = 0; i < c.points; ++i) points.push_back({along(random), along(random)});
    const PointGrid grid(points, c.radius);
    std::uniform_real_distribution<float> place(-3 * c.spread, 3 * c.spread);
    int near = 0, clear = 0;
    for (int i = 0; i < 3000; ++i) {
      // Every other place lies just beside a point, where a cell boundary may fall between them.
      Engine::Vector2 at{place(random), place(random)};
      if (i % 2) at = points[i % points.size()] + Engine::Vector2(c.radius * 0.999f, 0);
      const auto want = WithinByHand(points, at, c.radius);
      near += !want.empty();
      ASSERT_EQ(Within(grid, at), want) << "at " << at.x << ", " << at.y;
      const float clearance = grid.Clearance(at);
      ASSERT_LE(clearance, NearestByHand(points, at) * (1 + 1e-5f)) << "at " << at.x << ", " << at.y;
      clear += clearance > 0;
    }
    EXPECT_GT(near, 0);
    EXPECT_GT(clear, 0) << "a clearance that is always 0 skips nothing";
  }
}

TEST(PointGrid, EdgeCases) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  const float huge = std::numeric_limits<float>::max();
  auto count = [](const PointGrid& grid, Engine::Vector2 at) { return Within(grid, at).size(); };

  EXPECT_EQ(count(PointGrid({}, 3), {0, 0}), 0u) << "no points";
  EXPECT_EQ(PointGrid({}, 3).Clearance({0, 0}), inf);
  const std::vector<Engine::Vector2> one{{1, 1}};
  EXPECT_EQ(count(PointGrid(one, 0), {1, 1}), 0u) << "no radius";
  EXPECT_EQ(count(PointGrid(one, 1), {1.5f, 1}), 1u);
  EXPECT_EQ(count(PointGrid(one, 1), {2, 1}), 0u) << "exactly at the radius is not within";
  EXPECT_EQ(count(PointGrid(one, 1), {nan, 1}), 0u);
  EXPECT_EQ(PointGrid(one, 1).Clearance({nan, 1}), 0);
  EXPECT_EQ(count(PointGrid(one, 1), {-huge, huge}), 0u) << "far off the grid";
  EXPECT_GT(PointGrid(one, 1).Clearance({-huge, huge}), 1e30f);

  // Points off the map never count and do not upset the rest; indices are the given ones.
  const std::vector<Engine::Vector2> odd{{inf, 0}, {nan, nan}, {5, 5}};
  EXPECT_EQ(Within(PointGrid(odd, 1), {5, 5.5f}), std::vector<size_t>{2});
  EXPECT_EQ(count(PointGrid(odd, 1), {inf, 0}), 0u);

  // Points at both ends of the float range fall into one cell.
  const std::vector<Engine::Vector2> apart{{-huge, -huge}, {huge, huge}, {0, 0}};
  const PointGrid wide(apart, 1);
  EXPECT_EQ(Within(wide, {0.5f, 0}), std::vector<size_t>{2});
  EXPECT_EQ(Within(wide, {huge, huge}), std::vector<size_t>{1});
  EXPECT_EQ(count(wide, {3, 0}), 0u);
  EXPECT_EQ(wide.Clearance({3, 0}), 0);
}

}  // namespace
