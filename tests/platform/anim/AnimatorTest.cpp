// Procedural clips driven by animator parameters, the way the vehicle and the bus use them.
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/anim/ProceduralClip.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace Engine {
namespace {

// The world is declared first because members are initialised in order: it exists before the body
// is created and is destroyed last. The clips sit on parts under the body and find its animator
// through the hierarchy.
struct AnimatorTest : ::testing::Test {
  World world;
  Object* body = Object::Create("Body");
  Animator* animator = body->AddComponent<Animator>();
  Object* Part(const char* name, Vector3 at) {
    Object* o = Object::Create(name, &body->transform());
    o->transform().setLocalPosition(at);
    return o;
  }
  // The parameter and mode are set after the component is added and before the first step, so the
  // clip does not run with unset values.
  ProceduralClip* Clip(Object* o, const char* parameter, ClipMode mode) {
    auto* c = o->AddComponent<ProceduralClip>();
    c->parameter = parameter;
    c->mode = mode;
    return c;
  }
};

TEST_F(AnimatorTest, WheelsSpinOnlyWhileDriving) {
  Object* wheel = Part("Wheel", {1, 0, 1});
  auto* spin = Clip(wheel, "Driving", ClipMode::Spin);
  spin->rotation = {360, 0, 0};
  // Without a blend the spin has its full speed from the first frame, which makes the angle below
  // exact: 360 degrees a second for a quarter second is 90.
  spin->blendTime = 0.0f;
  world.StepSeconds(0.5);
  EXPECT_EQ(wheel->transform().localRotation(), Identity());
  animator->SetBool("Driving", true);
  world.StepFrames(15);  // a quarter second at 360°/s
  EXPECT_NEAR(Angle(wheel->transform().localRotation(), Identity()), 90.0f, 0.5f);
  animator->SetBool("Driving", false);
  // The wheel must stay at the angle where it stopped and not turn back to its starting pose.
  const Quaternion stopped = wheel->transform().localRotation();
  world.StepSeconds(0.5);
  EXPECT_NEAR(Angle(wheel->transform().localRotation(), stopped), 0.0f, 1e-3f);
  EXPECT_EQ(wheel->transform().localPosition(), Vector3(1, 0, 1));
}

TEST_F(AnimatorTest, DoorBlendsOpenAndShutOverItsBlendTime) {
  Object* door = Part("Door", {0, 0, 2});
  auto* open = Clip(door, "OpenDoor", ClipMode::Hold);
  open->rotation = {0, 90, 0};
  open->offset = {0.5f, 0, 0};
  open->blendTime = 0.5f;
  animator->SetBool("OpenDoor", true);
  // 15 frames are 0.25 s, half the blend time, so the weight is 0.5 and the offset of 0.5 shows as
  // 0.25.
  world.StepFrames(15);
  EXPECT_NEAR(open->weight(), 0.5f, 1e-3f);
  EXPECT_NEAR(door->transform().localPosition().x, 0.25f, 1e-3f);
  // That makes 0.75 s in all, past the end of the blend, so the weight must stop at 1 and the door
  // must not swing beyond 90 degrees.
  world.StepFrames(30);
  EXPECT_NEAR(door->transform().localEulerAngles().y, 90.0f, 0.01f);
  EXPECT_NEAR(door->transform().localPosition().x, 0.5f, 1e-4f);
  animator->SetBool("OpenDoor", false);
  // Closing takes the same 0.5 s as opening, which is exactly 30 frames.
  world.StepFrames(30);
  EXPECT_NEAR(Angle(door->transform().localRotation(), Identity()), 0.0f, 0.01f);
  EXPECT_NEAR(door->transform().localPosition().x, 0.0f, 1e-4f);
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheClipThatPlaysIt) {
  auto* lean = Clip(Part("Chassis", {0, 0, 0}), "TurnLeft", ClipMode::Pulse);
  lean->rotation = {0, 0, 15};
  lean->duration = 0.5f;
  lean->blendTime = 0.1f;
  animator->SetTrigger("TurnLeft");
  world.StepFrames(12);  // 0.2 s: fully leaned
  EXPECT_NEAR(lean->weight(), 1.0f, 1e-4f);
  EXPECT_FALSE(animator->ConsumeTrigger("TurnLeft"));  // already taken by the clip
  // 42 frames, or 0.7 s, have now passed since the trigger, beyond the duration of 0.5 s, so the
  // pulse is over and does not repeat.
  world.StepFrames(30);
  EXPECT_EQ(lean->weight(), 0.0f);
  // A trigger nobody reads stays set.
  animator->Declare("Unread", true);
  animator->SetTrigger("Unread");
  world.StepFrames(10);
  EXPECT_TRUE(animator->ConsumeTrigger("Unread"));
}

TEST_F(AnimatorTest, UnknownParametersWarnOnceAndDisablingResets) {
  // With this list set, a name outside it is unknown: setting Idel is ignored, it reads back as
  // false, and the second attempt adds no further warning.
  animator->boolParameters = {"Idle"};
  LogCapture capture;
  animator->SetBool("Idel", true);
  animator->SetBool("Idel", true);
  EXPECT_FALSE(animator->GetBool("Idel"));
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
  animator->SetBool("Idle", true);
  EXPECT_TRUE(animator->GetBool("Idle"));

  auto* hold = Clip(Part("Arm", {0, 1, 0}), "Idle", ClipMode::Hold);
  hold->blendTime = 0.0f;
  hold->rotation = {45, 0, 0};
  world.Step();
  EXPECT_EQ(hold->weight(), 1.0f);
  // Switching the object off and on clears the animator's booleans. The clip sees that on the next
  // step, so its weight is read only after stepping.
  body->SetActive(false);
  body->SetActive(true);
  EXPECT_FALSE(animator->GetBool("Idle"));
  world.Step();
  EXPECT_EQ(hold->weight(), 0.0f);
}

TEST_F(AnimatorTest, ClipFollowsItsNearestAnimatorAsTheHierarchyChanges) {
  Object* lid = Part("Lid", {0, 0, 0});
  auto* lift = Clip(lid, "Open", ClipMode::Hold);
  lift->offset = {0, 1, 0};
  lift->blendTime = 0.0f;
  animator->SetBool("Open", true);
  world.Step();
  // With no blend time the clip shows its full offset after a single step, so each check in this
  // test needs just one.
  EXPECT_EQ(lid->transform().localPosition().y, 1.0f);

  // A closer animator takes over, with the parameter still off there.
  Ref<Animator> near = lid->AddComponent<Animator>();
  world.Step();
  EXPECT_EQ(lid->transform().localPosition().y, 0.0f);
  near->SetBool("Open", true);
  world.Step();
  EXPECT_EQ(lid->transform().localPosition().y, 1.0f);
  near->SetBool("Open", false);
  world.Step();
  EXPECT_EQ(lid->transform().localPosition().y, 0.0f);

  // Once it is gone the body's animator drives the clip again.
  Destroy(near.get());
  world.Step();
  ASSERT_FALSE(near);
  world.Step();
  EXPECT_EQ(lid->transform().localPosition().y, 1.0f);

  // Moved under another animator, the clip reads that one.
  Object* shelf = Object::Create("Shelf");
  shelf->AddComponent<Animator>();
  // The shelf's animator has not had Open set, so the lid drops back to its resting height
  // although the body's animator still has it on.
  lid->transform().SetParent(&shelf->transform(), false);
  world.Step();
  EXPECT_EQ(lid->transform().localPosition().y, 0.0f);
  EXPECT_EQ(lift->BoundAnimator(), shelf->GetComponent<Animator>());
}

TEST_F(AnimatorTest, ClipReadsTheParameterItIsSetToNow) {
  animator->boolParameters = {"Idle", "Driving", "Braking"};
  Object* arm = Part("Arm", {0, 0, 0});
  auto* hold = Clip(arm, "Driving", ClipMode::Hold);
  hold->blendTime = 0.0f;
  hold->offset = {0, 0, 1};
  animator->SetBool("Driving", true);
  world.Step();
  EXPECT_EQ(arm->transform().localPosition().z, 1.0f);
  // Code points the clip at another parameter while it plays.
  hold->parameter = "Braking";
  // Driving is still true here, so the arm going back to rest shows that the clip reads the new
  // name and keeps nothing from the old one.
  world.Step();
  EXPECT_EQ(arm->transform().localPosition().z, 0.0f);
  animator->SetBool("Braking", true);
  // The two booleans are swapped, so the raised arm can only come from Braking.
  animator->SetBool("Driving", false);
  world.Step();
  EXPECT_EQ(arm->transform().localPosition().z, 1.0f);
  // A Pulse clip on a boolean's name reads no trigger, and says so once.
  LogCapture capture;
  hold->mode = ClipMode::Pulse;
  // Three frames run with the mismatch in place, and one warning must cover them all.
  world.StepFrames(3);
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
}

}  // namespace
}  // namespace Engine
