#include <gtest/gtest.h>

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/motion/SplineFollower.h"
#include "platform/motion/SplineRoute.h"

namespace Engine {
namespace {

struct SplineFollowerTest : ::testing::Test {
  World world;
  SplineRoute* route = nullptr;
  SplineFollower* follower = nullptr;
  void SetUp() override {
    Object* road = Object::Create("Road");
    road->transform().setPosition({5, 0, 0});
    route = road->AddComponent<SplineRoute>();
    route->points = {{0, 0, 0}, {0, 0, 15}, {10, 0, 25}, {25, 0, 25}, {35, 0, 40}, {35, 0, 80}};
    Object* car = Object::Create("Car");
    car->transform().setPosition({5, 0, 0});
    follower = car->AddComponent<SplineFollower>();
    follower->route = route;
    follower->speed = 8.0f;
    follower->applyRotationY = true;
  }
  // Ground covered in one second, frame by frame.
  float TravelOneSecond() {
    float travelled = 0.0f;
    Vector3 last = follower->transform().position();
    for (int i = 0; i < 60; ++i) {
      world.Step();
      travelled += Distance(follower->transform().position(), last);
      last = follower->transform().position();
    }
    return travelled;
  }
};

TEST_F(SplineFollowerTest, CoversItsSpeedEverySecondOnACurvedRoute) {
  world.Step();
  EXPECT_EQ(follower->distance(), 0.0f);  // switched off: stands
  follower->follow = true;
  for (int second = 0; second < 8; ++second) EXPECT_NEAR(TravelOneSecond(), 8.0f, 8.0f * 1e-3f) << second;
}

TEST_F(SplineFollowerTest, FacesAlongTheRouteAndBackwardsWithAHalfTurnOffset) {
  follower->follow = true;
  world.StepSeconds(2);
  const Vector3 ahead = route->WorldPath().SampleAt(follower->distance()).tangent;
  EXPECT_NEAR(glm::dot(follower->transform().forward(), ahead), 1.0f, 1e-3f);

  const float before = follower->distance();
  follower->direction = FollowDirection::Backward;
  follower->rotationOffset = {0, 180, 0};
  EXPECT_NEAR(TravelOneSecond(), 8.0f, 8.0f * 1e-3f);
  EXPECT_NEAR(follower->distance(), before - 8.0f, 0.02f);
  const Vector3 now = route->WorldPath().SampleAt(follower->distance()).tangent;
  EXPECT_NEAR(glm::dot(follower->transform().forward(), now), -1.0f, 1e-3f);
}

TEST_F(SplineFollowerTest, StopsAtTheEndsAndPicksUpWhereItWasPut) {
  follower->follow = true;
  follower->speed = 1000.0f;
  world.StepSeconds(1);
  EXPECT_EQ(follower->distance(), route->Length());
  EXPECT_TRUE(follower->follow);
  // Moved by code onto another part of the road: it goes on from there.
  follower->speed = 0.0f;
  const Vector3 onRoad = route->WorldPath().SampleAt(20.0f).position;
  follower->transform().setPosition(onRoad);
  world.Step();
  EXPECT_NEAR(follower->distance(), 20.0f, 0.01f);
}

TEST_F(SplineFollowerTest, RidesTheRouteInWorldSpaceUnderAMovedAndTurnedParent) {
  Object* traffic = Object::Create("Traffic");
  traffic->transform().setPosition({-4, 1, 3});
  traffic->transform().setEulerAngles({0, 90, 0});
  follower->transform().SetParent(&traffic->transform());
  follower->follow = true;
  world.StepSeconds(3);
  const SplinePath::Sample on = route->WorldPath().SampleAt(follower->distance());
  EXPECT_NEAR(Distance(follower->transform().position(), on.position), 0.0f, 1e-3f);
  const Vector3 flat = glm::normalize(Vector3(on.tangent.x, 0.0f, on.tangent.z));
  EXPECT_NEAR(glm::dot(follower->transform().forward(), flat), 1.0f, 1e-3f);
}

}  // namespace
}  // namespace Engine
