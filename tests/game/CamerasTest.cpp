// The cameras and the small behaviours the level data hangs on decorations:
// bus camera, chase camera, swinging parts, spinners, the walker, screenshots.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/AnimationSwinging.h"
#include "game/BusController.h"
#include "game/CamParent.h"
#include "game/CameraController.h"
#include "game/CameraPlayer.h"
#include "game/GameManager.h"
#include "game/Movement.h"
#include "game/RotateArbitrary.h"
#include "game/TakeScreenShot.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/CharacterController.h"
#include "platform/input/KeyCode.h"
#include "platform/render/Screen.h"
#include "tests/game/GameWorld.h"

namespace {

using Engine::Object;
using Engine::Vector3;

TEST(CameraPlayer, KeepsItsOffsetFromTheBusAndStandsStillAfterACrash) {
  GameWorld game;
  Object* busObject = game.Make("BusController", {0, 0, 0});
  auto* bus = busObject->AddComponent<BusController>();
  Object* camera = game.Make("Camera", {0, 8, -12});
  camera->AddComponent<CameraPlayer>();
  game.Step();
  // The offset is taken from where the level places the two: camera minus bus.
  EXPECT_EQ(camera->GetComponent<CameraPlayer>()->offset, Vector3(0, 8, -12));
  busObject->transform().setPosition({3, 0, 20});
  game.Step();
  // The bus at (3, 0, 20) plus the offset (0, 8, -12).
  EXPECT_EQ(camera->transform().position(), Vector3(3, 8, 8));
  // With the flag down the camera stops following; otherwise the next move would take it to (9,
  // 12, 18).
  bus->isBox = false;  // as a crash leaves it
  busObject->transform().setPosition({9, 4, 30});
  game.Step(5);
  EXPECT_EQ(camera->transform().position(), Vector3(3, 8, 8)) << "the camera stays where the crash left it";
}

TEST(CameraController, SettlesTwentyFiveUnitsBehindAtItsOwnHeight) {
  GameWorld game;
  Object* target = game.Make("Target", {0, 0, 10});
  Object* camera = game.Make("Camera", {0, 0, 0});
  auto* chase = camera->AddComponent<CameraController>();
  chase->target = &target->transform();
  game.Step();
  // The goal is 10 - 25 = -15, so after one frame the camera must lie between its start at 0 and
  // there.
  const float first = camera->transform().position().z;
  EXPECT_LT(first, 0) << "it starts backing away at once";
  EXPECT_GT(first, -15) << "but it lags";
  game.StepSeconds(3);
  const Vector3 p = camera->transform().position();
  EXPECT_NEAR(p.z, 10 - CameraController::kDistanceBehind, 0.01f);
  EXPECT_EQ(p.y, 0) << "height never changes";
  EXPECT_NEAR(p.x, 0, 1e-5f);
  // Camera and target now differ in height and in x. Only x may close up: the camera keeps 7
  // although the target is at -3.
  camera->transform().setPosition({0, 7, p.z});
  target->transform().setPosition({4, -3, 10});
  game.StepSeconds(3);
  EXPECT_NEAR(camera->transform().position().x, 4, 0.01f);
  EXPECT_EQ(camera->transform().position().y, 7);
}

// A swinging part watching a drive control whose flags the test sets.
struct Swing {
  // Declared first, so the world is built before the objects made in it and outlives the pointers
  // below.
  GameWorld game;
  GameManager* drive = nullptr;
  Engine::Animator* anim = nullptr;
  AnimationSwinging* swing = nullptr;
  Swing() {
    drive = game.Make("GameManager")->AddComponent<GameManager>();
    Object* sign = game.Make("Sign");
    anim = sign->AddComponent<Engine::Animator>();
    anim->boolParameters = {"Speed", "RightLeft", "SwingDown", "Back"};
    swing = sign->AddComponent<AnimationSwinging>();
    // Stepped once with the drive still running, so both components have started before the test
    // takes over the flags.
    game.Step();
    drive->setEnabled(false);  // the flags stay as the test sets them
  }
};

TEST(AnimationSwinging, StandingSwingsDownEveryFrameAndSidewaysFromAThirdOfASecond) {
  Swing s;
  s.drive->isStop = true;
  // Read before the first step, so the waiting time is counted from the moment the stop flag went
  // up.
  const float start = Engine::Time::time();
  for (int frame = 0; frame < 60; ++frame) {
    s.game.Step();
    SCOPED_TRACE(frame);
    EXPECT_TRUE(s.anim->GetBool("SwingDown"));
    EXPECT_FALSE(s.anim->GetBool("Speed"));
    const float since = Engine::Time::time() - start;
    // Frames between 0.29 and 0.34 are left unchecked, because the switch at a third of a second
    // may fall on either side of a frame. The 60 frames go on to a full second, so the flag is
    // also seen to stay up.
    if (since < 0.29f) {
      EXPECT_FALSE(s.anim->GetBool("RightLeft")) << since;
    } else if (since > 0.34f) {
      EXPECT_TRUE(s.anim->GetBool("RightLeft")) << since;
    }
  }
}

TEST(AnimationSwinging, ForwardAndBackwardDriving) {
  Swing s;
  s.drive->isUpRun = true;
  s.game.Step();
  EXPECT_TRUE(s.anim->GetBool("Speed"));
  EXPECT_FALSE(s.anim->GetBool("SwingDown"));
  s.drive->isUpRun = false;
  s.drive->isBackRun = true;
  // Both are raised by hand, so that finding them down afterwards proves that backing clears them.
  s.anim->SetBool("RightLeft", true);
  s.anim->SetBool("SwingDown", true);
  s.game.Step();
  EXPECT_TRUE(s.anim->GetBool("Back"));
  EXPECT_FALSE(s.anim->GetBool("RightLeft"));
  EXPECT_FALSE(s.anim->GetBool("SwingDown"));
  EXPECT_TRUE(s.anim->GetBool("Speed")) << "Speed keeps its last value";
  s.drive->isStop = true;  // standing after backing: no swing down while isBackRun holds
  s.game.Step(30);
  EXPECT_FALSE(s.anim->GetBool("SwingDown"));
  // 7 is not one of the animation types, and such a value is refused with an exception.
  EXPECT_THROW(s.swing->SetAnimationSwing(static_cast<AnimationSwinging::AnimationType>(7)), std::out_of_range);
  EXPECT_EQ(AnimationSwinging::ins.get(), s.swing);
}

TEST(RotateArbitrary, TurnsAtItsRateAboutItsOwnAxes) {
  GameWorld game;
  Object* spinner = game.Make("Spinner");
  spinner->transform().setLocalEulerAngles({0, 10, 0});
  spinner->AddComponent<Kestrane::RotateArbitrary>()->speed = Vector3(0, 45, 0);
  game.StepSeconds(1);
  // 10 + 45 * 1 s = 55 degrees. One frame turns it 0.75, so the tolerance allows for a frame more
  // or less.
  EXPECT_NEAR(spinner->transform().localEulerAngles().y, 55, 1.0f);
  // Registered under its name with the namespace, which is how it has to be looked up.
  EXPECT_NE(Engine::TypeRegistry::Find("Kestrane::RotateArbitrary"), nullptr);
}

TEST(CamParent, FirstMarkerKeepsTheSlot) {
  GameWorld game;
  auto* first = game.Make("Rig A")->AddComponent<CamParent>();
  // The second marker starts while the first is alive and must not take over the slot.
  game.Make("Rig B")->AddComponent<CamParent>();
  game.Step();
  EXPECT_EQ(CamParent::instance.get(), first);
}

TEST(Movement, WalksWithTheArrowsAndJumpsOnSpace) {
  GameWorld game;
  Object* walker = game.Make("Walker", {0, 0, 0});
  walker->AddComponent<Movement>();
  game.Step();
  // The test adds no controller itself, so it comes with Movement.
  ASSERT_NE(walker->GetComponent<Engine::CharacterController>(), nullptr);
  game.PressKey(Engine::KeyCode::RightArrow);
  game.StepSeconds(1);
  const Vector3 p = walker->transform().position();
  EXPECT_GT(p.x, 0.5f);
  EXPECT_NEAR(p.z, 0, 1e-3f);
  EXPECT_GT(walker->transform().forward().x, 0.5f) << "faces where it walks";
  game.ReleaseKey(Engine::KeyCode::RightArrow);
  game.PressKey(Engine::KeyCode::Space);
  // The key is down for one frame and up for the next, and the jump is logged once.
  game.Step();
  game.ReleaseKey(Engine::KeyCode::Space);
  game.Step();
  EXPECT_EQ(game.count("Space"), 1);
}

TEST(TakeScreenShot, EveryPressTakesTheNextNumber) {
  GameWorld game;
  // Declared before the sink, which writes into it by reference. The file names are read back from
  // these warnings.
  std::vector<std::string> warnings;
  auto sink = Engine::Log::AddSink([&](Engine::LogLevel level, std::string_view text) {
    if (level == Engine::LogLevel::Warning) warnings.emplace_back(text);
  });
  // Fixes the size that appears in the file names below.
  Engine::Screen::SetHeadlessSize(1080, 1920);
  game.Make("Shots")->AddComponent<TakeScreenShot>();
  game.Step();
  // The key is let go for a frame between presses, so each counts as a new one.
  for (int i = 0; i < 3; ++i) {
    game.PressKey(Engine::KeyCode::G);
    game.Step();
    game.ReleaseKey(Engine::KeyCode::G);
    game.Step();
  }
  // The stored value is the next free number: 0, 1 and 2 are used, 3 is left.
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("number", -1), 3);
  // Both keys go down in one frame and still get separate numbers: G takes 3, H takes 4 for the
  // high version, and 5 is stored.
  game.PressKey(Engine::KeyCode::G);
  game.PressKey(Engine::KeyCode::H);
  game.Step();
  const std::string product = Engine::Application::productName();
  const std::vector<std::string> names = {
      TakeScreenShot::FileName("_ScreenShot-", "1080X1920", 0), TakeScreenShot::FileName("_ScreenShot-", "1080X1920", 1),
      TakeScreenShot::FileName("_ScreenShot-", "1080X1920", 2), TakeScreenShot::FileName("_ScreenShot-", "1080X1920", 3),
      TakeScreenShot::FileName("_HIGH_ScreenShot-", "1080X1920", 4)};
  EXPECT_EQ(names[0], product + "_ScreenShot-1080X1920-0.png");
  ASSERT_EQ(warnings.size(), names.size());
  // Compared position by position, so the order of the shots is checked as well as their names.
  for (size_t i = 0; i < names.size(); ++i) EXPECT_NE(warnings[i].find(names[i]), std::string::npos) << warnings[i];
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("number", -1), 5);
}

}  // namespace
