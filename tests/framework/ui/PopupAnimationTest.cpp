// Popup entrances and exits as the scene manager runs them.
#include <gtest/gtest.h>

#include "framework/ui/PopupFlyingAnimation.h"
#include "framework/ui/SceneManager.h"
#include "platform/engine/Object.h"
#include "tests/framework/ui/FrameworkUiFixture.h"

namespace FrameworkUiTest {
namespace {

using Kestrane::SceneID;
using Kestrane::SceneManager;

class PopupAnimationTest : public Fixture {
 protected:
  // `animation` is the JSON of one component, placed on the same object as the popup. The popup's
  // own animation field refers to that object by its name in the file, "Root".
  void WritePopup(const std::string& animation) {
    Write("scenes/Gameplay.json", R"({"objects": [{"name": "Root", "components": [
      {"type": "Test::Popup", "fields": {"animation": {"ref": "Root"}}}, )" + animation + "]}]}");
  }
  Engine::Transform* PopupRoot() const {
    // The manager names a root after its scene and puts it under its "popups" node, so the file's
    // "Root" is found as "Gameplay". The result is null before the popup is loaded and after it is
    // destroyed.
    Engine::Object* popup = Engine::Object::Find("Manager/popups/Gameplay");
    return popup ? &popup->transform() : nullptr;
  }
};

TEST_F(PopupAnimationTest, WithoutAnimationThePopupReportsInTheSameCall) {
  WriteScreen("Gameplay", "Test::Popup");
  Start();
  SceneManager::OpenPopup(SceneID::Gameplay, {});
  Frames(2);  // the request, then the load
  EXPECT_FALSE(SceneManager::IsBusy());
  // Closing needs no load, so one frame is enough for the request, the exit and the report.
  SceneManager::ClosePopup();
  Frames(1);
  EXPECT_FALSE(SceneManager::IsBusy());
  EXPECT_TRUE(SceneManager::VisiblePopups().empty());
}

TEST_F(PopupAnimationTest, FlyingEntranceEndsOnTheFirstFramePastItsDuration) {
  // 1/64 s frames make 0.25 s an exact sum of frame times.
  frameTime = 1.0 / 64.0;
  WritePopup(R"({"type": "Kestrane::PopupFlyingAnimation", "enabled": false, "fields": {
      "popup": {"ref": "Root"}, "target": {"ref": "Root"}, "from": [0, -1000], "to": [40, 0], "duration": 0.25}})");
  Start();
  SceneManager::OpenPopup(SceneID::Gameplay, {});
  Frames(1);
  int framesAtTarget = 0, frames = 0;
  // The limit of 100 frames turns an entrance that never reports into a failed check instead of an
  // endless loop.
  while (SceneManager::IsBusy() && frames < 100) {
    Frames(1);
    ++frames;
    ASSERT_NE(PopupRoot(), nullptr);
    if (PopupRoot()->localPosition() == Engine::Vector3(40, 0, 0)) ++framesAtTarget;
  }
  // The frame that reaches 0.25 s exactly places it at `to` but does not finish;
  // the next one does.
  EXPECT_EQ(framesAtTarget, 2);
  auto* animation = PopupRoot()->gameObject().GetComponent<Kestrane::PopupFlyingAnimation>();
  // The component is enabled only while it flies: it starts disabled in the JSON, is off again
  // here, and is switched on by the exit below.
  EXPECT_FALSE(animation->enabled());

  // The exit flies back to `from` and reports in the popup's name, which closes it.
  Engine::Ref<Engine::Object> popup = &PopupRoot()->gameObject();
  SceneManager::ClosePopup();
  Frames(1);
  EXPECT_TRUE(animation->enabled());
  // With the frame above this makes 16, at most 0.25 s of flight. Finishing takes a frame past the
  // duration, so the manager must still be busy.
  Frames(15);
  EXPECT_TRUE(SceneManager::IsBusy());
  Engine::Vector3 lastPosition;
  while (SceneManager::IsBusy() && frames < 200) {
    lastPosition = popup->transform().localPosition();
    Frames(1);
    ++frames;
  }
  EXPECT_FALSE(SceneManager::IsBusy());
  EXPECT_TRUE(SceneManager::VisiblePopups().empty());
  // The popup leaves the visible list when it reports, but its object is only checked for
  // destruction a frame later.
  Frames(1);
  EXPECT_FALSE(popup);
}

TEST_F(PopupAnimationTest, FlyingWithoutTargetOrDurationReportsAtOnce) {
  // The first case has a duration but nothing to move, the second a target but no time. Neither
  // may leave the manager waiting for a flight that cannot end.
  for (const char* fields : {R"({"popup": {"ref": "Root"}, "duration": 0.5})",
                             R"({"popup": {"ref": "Root"}, "target": {"ref": "Root"}, "duration": 0})"}) {
    SCOPED_TRACE(fields);
    WritePopup(std::string(R"({"type": "Kestrane::PopupFlyingAnimation", "enabled": false, "fields": )") + fields + "}");
    Start();
    SceneManager::OpenPopup(SceneID::Gameplay, {});
    Frames(2);
    EXPECT_FALSE(SceneManager::IsBusy());
    EXPECT_FALSE(PopupRoot()->gameObject().GetComponent<Kestrane::PopupFlyingAnimation>()->enabled());
    world.reset();
  }
}

TEST_F(PopupAnimationTest, PoppingEntranceGrowsFromNothingPastFullSizeAndReportsAfterItsDuration) {
  WritePopup(R"({"type": "Kestrane::PopupPoppingAnimation", "fields": {"popup": {"ref": "Root"}}})");
  Start();
  SceneManager::OpenPopup(SceneID::Gameplay, {});
  Frames(2);
  ASSERT_NE(PopupRoot(), nullptr);
  EXPECT_LT(PopupRoot()->localScale().x, 0.5f);  // two frames into a pop from 0
  float largest = 0;
  for (int i = 0; i < 14; ++i) {  // up to 0.25 s
    Frames(1);
    // The peak is kept because the overshoot is brief: the scale is back at 1 by the end, so a
    // single late sample would miss it.
    largest = std::max(largest, PopupRoot()->localScale().x);
  }
  EXPECT_TRUE(SceneManager::IsBusy());
  EXPECT_GT(largest, 1.0f);  // the back easing overshoots
  Frames(6);
  EXPECT_FALSE(SceneManager::IsBusy());
  EXPECT_FLOAT_EQ(PopupRoot()->localScale().x, 1.0f);
}

}  // namespace
}  // namespace FrameworkUiTest
