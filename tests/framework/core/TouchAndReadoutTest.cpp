// The first-touch queries of Utils against real interface hit tests, and the
// frame-rate readout.

#include <gtest/gtest.h>

#include "framework/core/FPS.h"
#include "framework/core/Utils.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using Kestrane::Utils;
using K = Engine::InputEvent::Kind;

// A 540 x 960 screen whose top half is covered by an image.
class TouchTest : public testing::Test {
 protected:
  TouchTest() {
    Engine::Screen::SetHeadlessSize(540, 960);
    world.Get<Engine::InputSystem>();
    Engine::Object* canvas = Engine::Object::Create("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    canvas->AddComponent<Engine::RectTransform>();
    Engine::Object* panel = Engine::Object::Create("Panel", &canvas->transform());
    auto* rect = panel->AddComponent<Engine::RectTransform>();
    rect->setAnchorMin({0, 0.5f});
    rect->setAnchorMax({1, 1});
    rect->setSizeDelta({0, 0});
    panel->AddComponent<Engine::Image>();
    world.Step();
  }
  void Touch(K kind, Engine::Vector2 at) {
    world.Get<Engine::InputSystem>().state().Push(Engine::InputEvent::TouchAt(kind, 0, at));
    world.Step();
  }
  struct Answers {
    bool hold, tapped, released;
  };
  static Answers Ask() { return {Utils::NonUIHold(), Utils::NonUITapped(), Utils::TouchReleased()}; }

  Engine::World world;
  const Engine::Vector2 free{270, 100}, onPanel{270, 800};
};

#define EXPECT_ANSWERS(hold_, tapped_, released_, what)                 \
  do {                                                                  \
    const Answers a = Ask();                                            \
    EXPECT_EQ(a.hold, hold_) << what << ": hold";                       \
    EXPECT_EQ(a.tapped, tapped_) << what << ": tapped";                 \
    EXPECT_EQ(a.released, released_) << what << ": released";           \
  } while (0)

TEST_F(TouchTest, AFingerOffTheInterfaceHoldsTapsAndReleases) {
  EXPECT_ANSWERS(false, false, false, "no touch");
  Touch(K::TouchDown, free);
  EXPECT_ANSWERS(true, true, false, "landing");
  EXPECT_EQ(Utils::TouchPosition(), free);
  world.Step();
  EXPECT_ANSWERS(true, false, false, "staying");
  Touch(K::TouchUp, free);
  EXPECT_ANSWERS(false, false, true, "lifting");
}

TEST_F(TouchTest, AFingerOnTheInterfaceNeitherHoldsNorTapsButStillReleases) {
  Touch(K::TouchDown, onPanel);
  EXPECT_ANSWERS(false, false, false, "landing on the panel");
  Touch(K::TouchUp, onPanel);
  EXPECT_ANSWERS(false, false, true, "lifting");
}

TEST(FPS, ShowsWholeFramesPerSecondWithTwoDigitsOnceASecondHasGathered) {
  // A frame time of 1/8 s is exact in binary, so the counts are exact too. The
  // first frame runs at real time 0 and counts with no time of its own.
  Engine::World world(Engine::WorldConfig{.frameTime = 0.125});
  auto* label = Engine::Object::Create("Label")->AddComponent<Engine::Text>();
  auto* fps = Engine::Object::Create("FPS")->AddComponent<Kestrane::FPS>();
  fps->fpsText = label;
  world.StepFrames(8);
  EXPECT_EQ(label->text(), "");  // less than a second so far
  world.StepFrames(1);
  EXPECT_EQ(label->text(), "09FPS");
  label->setText("");
  world.StepFrames(7);
  EXPECT_EQ(label->text(), "");  // counting starts again after a readout
  world.StepFrames(1);
  EXPECT_EQ(label->text(), "08FPS");
}

}  // namespace
