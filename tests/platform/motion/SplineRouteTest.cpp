// A route's curve follows every change to what it is built from, at once: its points
// (set in code, in level data or by copying) and its object's placement.
#include <gtest/gtest.h>

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/motion/SplineRoute.h"

namespace Engine {
namespace {

struct SplineRouteTest : ::testing::Test {
  World world;
  SplineRoute* route = nullptr;
  void SetUp() override {
    Object* road = Object::Create("Road");
    route = road->AddComponent<SplineRoute>();
    route->points = {{0, 0, 0}, {0, 0, 10}};
  }
  Vector3 End(const SplineRoute& r) const { return r.WorldPath().SampleAt(r.Length()).position; }
};

TEST_F(SplineRouteTest, AnEditIsSeenByTheNextLookup) {
  EXPECT_NEAR(route->Length(), 10.0f, 1e-4f);
  route->points.push_back({0, 0, 30});
  EXPECT_NEAR(route->Length(), 30.0f, 1e-3f);
  route->points = {{0, 0, 0}, {0, 0, 10}, {5, 0, 20}};
  EXPECT_NEAR(Distance(End(*route), {5, 0, 20}), 0.0f, 1e-3f);
  route->points = {{0, 0, 0}, {0, 0, 10}};  // back to a list it had before
  EXPECT_NEAR(route->Length(), 10.0f, 1e-4f);
  route->points = std::vector<Vector3>{};
  EXPECT_EQ(route->Length(), 0.0f);
}

TEST_F(SplineRouteTest, MovingTheObjectMovesTheCurve) {
  EXPECT_NEAR(Distance(End(*route), {0, 0, 10}), 0.0f, 1e-4f);
  route->transform().setPosition({3, 0, 0});
  EXPECT_NEAR(Distance(End(*route), {3, 0, 10}), 0.0f, 1e-4f);
  Object* parent = Object::Create("Parent");
  route->transform().SetParent(&parent->transform());
  parent->transform().setPosition({0, 2, 0});
  EXPECT_NEAR(Distance(End(*route), {3, 2, 10}), 0.0f, 1e-4f);
}

TEST_F(SplineRouteTest, EachStampBelongsToOneListOfPoints) {
  const std::uint64_t before = route->points.stamp();
  RoutePoints copy = route->points;
  EXPECT_EQ(copy.stamp(), before);  // the same points
  copy.push_back({1, 1, 1});
  EXPECT_NE(copy.stamp(), before);
  EXPECT_EQ(route->points.stamp(), before);
  EXPECT_EQ(route->points.size(), 2u);
  route->points = copy.list();
  EXPECT_NE(route->points.stamp(), before);
  EXPECT_NE(route->points.stamp(), copy.stamp());  // equal points, but a stamp is never reused
}

TEST_F(SplineRouteTest, LevelDataAndCopiesCarryThePoints) {
  ASSERT_TRUE(world.LoadSceneFromJson(R"({"objects": [
    {"name": "Loaded", "components": [{"type": "Engine::SplineRoute", "fields": {
       "points": [[0, 0, 0], [0, 0, 20], [10, 0, 40]]}}]}]})"));
  auto* loaded = Object::Find("Loaded")->GetComponent<SplineRoute>();
  ASSERT_EQ(loaded->points.size(), 3u);
  EXPECT_EQ(loaded->points[2], Vector3(10, 0, 40));
  EXPECT_NEAR(Distance(End(*loaded), {10, 0, 40}), 0.0f, 1e-3f);

  const float length = loaded->Length();
  Object* copyObject = Instantiate(*Object::Find("Loaded"));
  auto* copy = copyObject->GetComponent<SplineRoute>();
  EXPECT_EQ(copy->points.list(), loaded->points.list());
  EXPECT_EQ(copy->Length(), length);
  // The copy is its own road: editing or moving it leaves the original alone.
  copy->points.push_back({10, 0, 60});
  copyObject->transform().setPosition({0, 0, 5});
  EXPECT_NEAR(Distance(End(*copy), {10, 0, 65}), 0.0f, 1e-3f);
  EXPECT_EQ(loaded->Length(), length);
  EXPECT_EQ(loaded->points.size(), 3u);
}

TEST(SplineRouteData, RefusesPointsThatAreNotAList) {
  World world;
  EXPECT_FALSE(world.LoadSceneFromJson(R"({"objects": [
    {"name": "Bad", "components": [{"type": "Engine::SplineRoute", "fields": {"points": 3}}]}]})"));
}

}  // namespace
}  // namespace Engine
