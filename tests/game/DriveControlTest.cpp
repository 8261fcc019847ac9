// The drive control as a player meets it: holds and releases of the primary
// button, the arrows and Backspace, on a vehicle parent riding a straight route.

#include <gtest/gtest.h>

#include "game/GameManager.h"
#include "game/InGameUI.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/motion/SplineFollower.h"
#include "tests/game/GameWorld.h"

namespace {

using Engine::KeyCode;

struct DriveFixture {
  GameWorld game;
  GameManager* drive = nullptr;
  Engine::SplineFollower* follower = nullptr;
  Engine::Object* hint = nullptr;

  DriveFixture() {
    Engine::Object* parent = game.Make("Vehicle Parent");
    follower = game.Follow(*parent, {0, 0, 0}, 200, 6, true);
    Engine::Object* ui = game.Make("UI");
    hint = game.Make("Hold Hint", {0, 0, 0}, ui);
    ui->AddComponent<InGameUI>()->help = hint;
    Engine::Object* manager = game.Make("GameManager");
    drive = manager->AddComponent<GameManager>();
    drive->vehicleParent = &parent->transform();
    game.Step();
  }
  float z() const { return follower->transform().position().z; }
};

TEST(DriveControl, StandsUntilTheFirstHold) {
  DriveFixture f;
  EXPECT_FALSE(f.follower->follow);
  f.game.Step(10);
  EXPECT_FLOAT_EQ(f.z(), 0.0f);
  EXPECT_TRUE(f.hint->activeSelf());
}

// Long, short and exactly-half-second holds all stop the vehicle one frame
// after the release, with no braking distance.
TEST(DriveControl, EveryHoldStopsOneFrameAfterRelease) {
  for (int frames : {42, 18, 30}) {  // 0.7 s, 0.3 s, 0.5 s at 60 frames a second
    SCOPED_TRACE(frames);
    DriveFixture f;
    f.game.Press(0);
    f.game.Step();
    EXPECT_TRUE(f.drive->isUpRun);
    EXPECT_FALSE(f.hint->activeSelf());
    f.game.Step(frames - 1);
    f.game.Release(0);
    f.game.Step();  // the release frame: stopping, still on for this frame
    EXPECT_TRUE(f.follower->follow);
    EXPECT_TRUE(f.drive->isStop);
    EXPECT_FALSE(f.drive->isUpRun);
    EXPECT_FALSE(f.drive->checkStopPoint);
    f.game.Step();
    EXPECT_FALSE(f.follower->follow);
    EXPECT_TRUE(f.drive->checkStopPoint);
    const float stoppedAt = f.z();
    EXPECT_GT(stoppedAt, 0.0f);
    f.game.Step(20);
    EXPECT_FLOAT_EQ(f.z(), stoppedAt);
    bool logged = false;
    for (const auto& line : f.game.lines()) logged |= line.rfind("time: ", 0) == 0;
    EXPECT_TRUE(logged);
  }
}

// A press in the frame right after a release loses that frame to the pending
// stop; the next held frame drives again.
TEST(DriveControl, PressRightAfterReleaseWaitsAFrame) {
  DriveFixture f;
  f.game.Press(0);
  f.game.Step(20);
  f.game.Release(0);
  f.game.Step();
  f.game.Press(0);
  f.game.Step();
  EXPECT_FALSE(f.follower->follow);
  EXPECT_TRUE(f.drive->checkStopPoint);
  const float z = f.z();
  f.game.Step();
  EXPECT_TRUE(f.follower->follow);
  EXPECT_GT(f.z(), z);
}

TEST(DriveControl, ReleaseLogsTheHoldTime) {
  DriveFixture f;
  f.game.Press(0);
  f.game.Step(30);
  f.game.Release(0);
  f.game.Step();
  std::string time;
  for (const auto& line : f.game.lines())
    if (line.rfind("time: ", 0) == 0) time = line.substr(6);
  ASSERT_FALSE(time.empty());
  EXPECT_NEAR(std::stof(time), 0.5f, 1e-3f);
}

TEST(DriveControl, UpArrowDrivesLikeThePointer) {
  DriveFixture f;
  f.game.PressKey(KeyCode::UpArrow);
  f.game.Step(10);
  EXPECT_TRUE(f.follower->follow);
  EXPECT_GT(f.z(), 0.5f);
  f.game.ReleaseKey(KeyCode::UpArrow);
  f.game.Step(2);
  EXPECT_FALSE(f.follower->follow);
  EXPECT_TRUE(f.drive->isStop);
}

TEST(DriveControl, BackwardOnDownArrowOrBackspace) {
  DriveFixture f;
  f.game.Press(0);
  f.game.Step(60);
  f.game.Release(0);
  f.game.Step(2);
  const float ahead = f.z();

  f.game.PressKey(KeyCode::DownArrow);
  f.game.Step(20);
  EXPECT_TRUE(f.drive->isBackRun);
  EXPECT_EQ(f.follower->direction, Engine::FollowDirection::Backward);
  EXPECT_LT(f.z(), ahead);
  f.game.ReleaseKey(KeyCode::DownArrow);
  f.game.Step(2);
  EXPECT_FALSE(f.follower->follow);
  EXPECT_FALSE(f.drive->isBackRun);
  EXPECT_TRUE(f.drive->isStop);

  // Backspace drives backward too, but letting it go does not stop.
  f.game.PressKey(KeyCode::Backspace);
  f.game.Step(10);
  f.game.ReleaseKey(KeyCode::Backspace);
  const float before = f.z();
  f.game.Step(10);
  EXPECT_TRUE(f.follower->follow);
  EXPECT_LT(f.z(), before);
}

TEST(DriveControl, HoldingBackwardLeavesTheHint) {
  DriveFixture f;
  f.game.PressKey(KeyCode::DownArrow);
  f.game.Step(5);
  EXPECT_TRUE(f.hint->activeSelf());
}

// Both keys held: the frame ends driving forward, the backward flag stays up.
TEST(DriveControl, ForwardWinsOverBackwardInOneFrame) {
  DriveFixture f;
  f.game.Press(0);
  f.game.PressKey(KeyCode::DownArrow);
  f.game.Step(10);
  EXPECT_EQ(f.follower->direction, Engine::FollowDirection::Forward);
  EXPECT_TRUE(f.drive->isBackRun);
  EXPECT_TRUE(f.drive->isUpRun);
  EXPECT_GT(f.z(), 0.5f);
}

TEST(DriveControl, LockedDriveIgnoresInputAndRequests) {
  DriveFixture f;
  f.drive->isRun = true;
  f.drive->isVehicleHitCar = true;
  f.game.Press(0);
  f.game.Step(30);
  EXPECT_FALSE(f.follower->follow);
  EXPECT_TRUE(f.hint->activeSelf());
  EXPECT_TRUE(f.drive->isVehicleHitCar);
  f.game.StepSeconds(3);
  EXPECT_EQ(f.game.count("hit function"), 0);
}

TEST(DriveControl, CrashRequestPlacesAFreshVehicleOnce) {
  DriveFixture f;
  Engine::Object* tmpl = f.game.Template("Spare Vehicle");
  f.drive->newVehicle = tmpl;
  f.drive->hitPos = {3, 0, 12};
  f.drive->isVehicleHitCar = true;
  f.game.Press(0);
  f.game.Step();
  EXPECT_FALSE(f.follower->follow);  // the request switched it off after the hold
  f.game.Release(0);
  f.game.StepSeconds(2.4);
  EXPECT_EQ(f.game.count("hit function"), 0);
  f.game.StepSeconds(0.2);
  ASSERT_EQ(f.game.count("hit function"), 1);
  Engine::Transform& parent = *f.drive->vehicleParent;
  EXPECT_NEAR(parent.position().z, 12.0f, 1e-4f);
  ASSERT_EQ(parent.childCount(), 1);
  EXPECT_NEAR(parent.GetChild(0)->position().x, 3.0f, 1e-4f);
  EXPECT_TRUE(f.drive->isOnce);
  EXPECT_EQ(f.drive->n, 1);

  f.drive->isVehicleHitCar = true;
  f.game.StepSeconds(2.6);
  EXPECT_EQ(f.game.count("hit function"), 2);
  EXPECT_EQ(parent.childCount(), 1);
  EXPECT_EQ(f.drive->n, 1);
}

}  // namespace
