/*
 * Drives a SplineFollower along a SplineRoute inside a stepped World and compares it with the
 * route's own path. The fixture builds a road and a car; the tests switch on follow, step frames,
 * then sample WorldPath at the follower's distance to learn where it should be and which way it
 * should face. The last test compares each rotation bit for bit with a plain calculation,
 * PlainTurn, while settings change at random.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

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
    // The road is moved off the origin so that mixing up its local points with world positions
    // shows. The car is placed at the same spot, which is the start of the route.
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
      // Adds up straight hops between frames, so a jump or an uneven step shows up even if the
      // final distance is right.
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
  // Eight seconds at 8 units cover 64, while the straight lines between the route's points already
  // add up to about 102, so the car does not reach the end and slow the count.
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
  // The car has gone about 16 units before it turns back, so 8 units backwards stay clear of the
  // start, where it would be held.
  EXPECT_NEAR(TravelOneSecond(), 8.0f, 8.0f * 1e-3f);
  EXPECT_NEAR(follower->distance(), before - 8.0f, 0.02f);
  const Vector3 now = route->WorldPath().SampleAt(follower->distance()).tangent;
  // The tangent still points towards growing distance, so -1 means the car faces the way it is now
  // travelling.
  EXPECT_NEAR(glm::dot(follower->transform().forward(), now), -1.0f, 1e-3f);
}

TEST_F(SplineFollowerTest, StopsAtTheEndsAndPicksUpWhereItWasPut) {
  follower->follow = true;
  follower->speed = 1000.0f;
  world.StepSeconds(1);
  // A second at speed 1000 overshoots a route of a little over 100 units. The distance must be
  // exactly the length, and follow stays on at the end.
  EXPECT_EQ(follower->distance(), route->Length());
  EXPECT_TRUE(follower->follow);
  // Moved by code onto another part of the road: it goes on from there.
  follower->speed = 0.0f;
  const Vector3 onRoad = route->WorldPath().SampleAt(20.0f).position;
  follower->transform().setPosition(onRoad);
  // Speed is 0, so the new distance can come only from the position the car was put at, projected
  // onto the route.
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
  // Only the Y turn is applied, so the heading is compared with the tangent laid flat.
  const Vector3 flat = glm::normalize(Vector3(on.tangent.x, 0.0f, on.tangent.z));
  EXPECT_NEAR(glm::dot(follower->transform().forward(), flat), 1.0f, 1e-3f);
}

// The turn a follower gives, in its first plain form: the route's angles for the axes
// applied, the object's own for the others.
Quaternion PlainTurn(const SplineFollower& f, Vector3 tangent, const Quaternion& own) {
  // The offset is multiplied on the right, so it turns the object about its own axes after it has
  // been lined up with the route.
  const Quaternion along = LookRotation(tangent, kUp) * Euler(f.rotationOffset);
  // With all three axes applied the rotation is used as it is. Going through Euler angles and back
  // could change the last bits and break the exact comparison.
  if (f.applyRotationX && f.applyRotationY && f.applyRotationZ) return along;
  const Vector3 want = EulerAngles(along);
  Vector3 euler = EulerAngles(own);
  if (f.applyRotationX) euler.x = want.x;
  if (f.applyRotationY) euler.y = want.y;
  if (f.applyRotationZ) euler.z = want.z;
  return Euler(euler);
}

// Straight stretches give the same direction frame after frame, and a follower keeps the
// turn it worked out from it; a respawn turning the object, another axis switched on or a
// new offset must each still give the turn worked out afresh, to the bit.
TEST_F(SplineFollowerTest, EveryTurnIsTheOneWorkedOutAfreshToTheBit) {
  follower->follow = true;
  std::mt19937 rng(9);
  std::uniform_int_distribution<int> pick(0, 19);
  std::uniform_real_distribution<float> angle(-30.0f, 30.0f);
  Transform& t = follower->transform();
  for (int frame = 0; frame < 900; ++frame) {
    // Five of the twenty picks change something; the other fifteen leave the frame alone, giving
    // the follower runs of unchanged input in which a kept turn can be reused.
    switch (pick(rng)) {
      case 0: t.setRotation(Euler(angle(rng), angle(rng), angle(rng))); break;
      case 1: follower->applyRotationX = !follower->applyRotationX; break;
      case 2: follower->applyRotationZ = !follower->applyRotationZ; break;
      case 3: follower->rotationOffset = {0.0f, pick(rng) < 10 ? 180.0f : 0.0f, 0.0f}; break;
      case 4: follower->speed = follower->speed == 0.0f ? 16.0f : 0.0f; break;
      default: break;
    }
    // Taken before the step because the axes that are not applied keep the object's own angles,
    // including those a random turn has just set.
    const Quaternion before = t.rotation();
    world.Step();
    // Sampled after the step: the turn belongs to the distance the car has just arrived at, not
    // the one it left.
    const Vector3 tangent = route->WorldPath().SampleAt(follower->distance()).tangent;
    const Quaternion expected = glm::normalize(PlainTurn(*follower, tangent, before));
    const Quaternion got = t.rotation();
    // Compares bytes because == would accept 0 and -0 as equal.
    ASSERT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << "frame " << frame;
  }
  // Confirms that the run of 900 frames, 15 seconds, also took in the end of the route.
  EXPECT_EQ(follower->distance(), route->Length());
}

}  // namespace
}  // namespace Engine
