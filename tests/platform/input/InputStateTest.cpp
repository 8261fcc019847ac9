/*
 * Feeds raw key, button and touch events to an InputState and checks what a game would read in
 * each frame. Push hands in events as they arrive, Sample turns them into the state of one frame,
 * and the getters answer for that frame until the next Sample. Down and up are therefore visible
 * for a single frame, while held state lasts until a release. The last test needs no state and
 * checks the key names on their own.
 */
#include "platform/input/InputState.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(InputState, KeyGoesDownHeldThenUpAcrossFrames) {
  InputState s;
  s.Push(InputEvent::Key(KeyCode::G, true));
  s.Sample(kFrame);
  EXPECT_TRUE(s.GetKeyDown(KeyCode::G));
  EXPECT_TRUE(s.GetKey(KeyCode::G));
  // A frame without events ends the down signal but keeps the key held.
  s.Sample(kFrame);
  EXPECT_FALSE(s.GetKeyDown(KeyCode::G));
  EXPECT_TRUE(s.GetKey(KeyCode::G));
  s.Push(InputEvent::Key(KeyCode::G, false));
  s.Sample(kFrame);
  EXPECT_TRUE(s.GetKeyUp(KeyCode::G));
  EXPECT_FALSE(s.GetKey(KeyCode::G));
  s.Sample(kFrame);
  EXPECT_FALSE(s.GetKeyUp(KeyCode::G));
}

TEST(InputState, PressAndReleaseBetweenTwoFramesIsNotLost) {
  InputState s;
  s.Push(InputEvent::Button(0, true));
  s.Push(InputEvent::Button(0, false));
  s.Push(InputEvent::Key(KeyCode::Space, true));
  s.Push(InputEvent::Key(KeyCode::Space, false));
  // Press and release both arrived before this sample. Only the press is shown now, and the
  // release waits for the next frame, so a quick tap still gives one down and one up.
  s.Sample(kFrame);
  EXPECT_TRUE(s.GetMouseButtonDown(0));
  EXPECT_TRUE(s.GetKeyDown(KeyCode::Space));
  s.Sample(kFrame);
  EXPECT_TRUE(s.GetMouseButtonUp(0));
  EXPECT_FALSE(s.GetMouseButton(0));
  EXPECT_TRUE(s.GetKeyUp(KeyCode::Space));
}

TEST(InputState, FirstTouchDrivesThePrimaryButtonAndPointer) {
  using K = InputEvent::Kind;
  InputState s;
  s.Push(InputEvent::TouchAt(K::TouchDown, 0, {100, 200}));
  s.Sample(kFrame);
  ASSERT_EQ(s.touchCount(), 1);
  EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(s.GetMouseButtonDown(0));
  EXPECT_EQ(s.mousePosition(), glm::vec2(100, 200));

  // No event arrived, but the finger is still there: it is reported as stationary and stays in the
  // list.
  s.Sample(kFrame);
  EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Stationary);
  s.Push(InputEvent::TouchAt(K::TouchMove, 0, {110, 190}));
  s.Sample(kFrame);
  EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Moved);
  // The delta runs from the last sampled position: 110 - 100 and 190 - 200.
  EXPECT_EQ(s.GetTouch(0).deltaPosition, glm::vec2(10, -10));
  EXPECT_TRUE(s.GetMouseButton(0));

  s.Push(InputEvent::TouchAt(K::TouchUp, 0, {110, 190}));
  s.Sample(kFrame);
  // A lifted finger stays in the list for the frame that reports its end and is gone in the next.
  ASSERT_EQ(s.touchCount(), 1);
  EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(s.GetMouseButtonUp(0));
  s.Sample(kFrame);
  EXPECT_EQ(s.touchCount(), 0);
  EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Ended);  // out of range: a harmless ended touch
}

TEST(InputState, TwoFingersKeepTheirOrderAndIds) {
  using K = InputEvent::Kind;
  InputState s;
  s.Push(InputEvent::TouchAt(K::TouchDown, 3, {1, 1}));
  s.Push(InputEvent::TouchAt(K::TouchDown, 1, {2, 2}));
  s.Sample(kFrame);
  ASSERT_EQ(s.touchCount(), 2);
  // The index follows the order of arrival and not the finger id, so finger 3 comes before finger
  // 1.
  EXPECT_EQ(s.GetTouch(0).fingerId, 3);
  EXPECT_EQ(s.GetTouch(1).fingerId, 1);
  s.Push(InputEvent::TouchAt(K::TouchCancel, 3, {1, 1}));
  s.Sample(kFrame);
  EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Canceled);
  // The cancelled touch has had its frame and is removed. Finger 1 moves up to index 0 and now
  // drives the pointer, so code that follows a finger should keep its id and not its index.
  s.Sample(kFrame);
  ASSERT_EQ(s.touchCount(), 1);
  EXPECT_EQ(s.GetTouch(0).fingerId, 1);
  EXPECT_EQ(s.mousePosition(), glm::vec2(2, 2));
}

TEST(InputState, AxesRampTowardsTheirKeysAndBack) {
  InputState s;
  s.Push(InputEvent::Key(KeyCode::RightArrow, true));
  s.Sample(0.1f);
  // The smoothed axis climbs by 3 per second, so 0.1 s gives 0.3, while the raw axis is at 1 at
  // once.
  EXPECT_NEAR(*s.GetAxis("Horizontal"), 0.3f, 1e-5f);
  EXPECT_EQ(*s.GetAxisRaw("Horizontal"), 1.0f);
  s.Sample(0.5f);
  EXPECT_FLOAT_EQ(*s.GetAxis("Horizontal"), 1.0f);  // capped at 1
  // Pressing the other way starts from the centre.
  s.Push(InputEvent::Key(KeyCode::RightArrow, false));
  s.Push(InputEvent::Key(KeyCode::A, true));
  // The value was 1. Without the jump to the centre it would now be 0.7 and still point right;
  // instead it starts from 0 and reaches -0.3.
  s.Sample(0.1f);
  EXPECT_NEAR(*s.GetAxis("Horizontal"), -0.3f, 1e-5f);
  s.Push(InputEvent::Key(KeyCode::A, false));
  s.Sample(0.05f);
  // With no key held the axis returns at the same rate: -0.3 + 0.05 * 3 = -0.15. The long step
  // after this stops at exactly 0 and does not swing to the other side.
  EXPECT_NEAR(*s.GetAxis("Horizontal"), -0.15f, 1e-5f);
  s.Sample(1.0f);
  EXPECT_EQ(*s.GetAxis("Horizontal"), 0.0f);
  // W drives the vertical axis; unknown names have no axis.
  s.Push(InputEvent::Key(KeyCode::W, true));
  s.Sample(1.0f);
  EXPECT_FLOAT_EQ(*s.GetAxis("Vertical"), 1.0f);
  // Axis names are matched with their case, unlike the key names below.
  EXPECT_FALSE(s.GetAxis("horizontal").has_value());
}

TEST(InputState, ReleaseAllLetsEverythingGo) {
  using K = InputEvent::Kind;
  InputState s;
  s.Push(InputEvent::Key(KeyCode::UpArrow, true));
  s.Push(InputEvent::Button(1, true));
  s.Push(InputEvent::TouchAt(K::TouchDown, 0, {5, 5}));
  s.Sample(kFrame);
  // The releases show in the next sample, as normal up signals for the key and the button. The
  // touch ends as cancelled, so it cannot be taken for a finished tap.
  s.ReleaseAll();
  s.Sample(kFrame);
  EXPECT_TRUE(s.GetKeyUp(KeyCode::UpArrow));
  EXPECT_TRUE(s.GetMouseButtonUp(1));
  EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_FALSE(s.anyKey());
}

TEST(KeyCode, NamesOfTheTimelineAndShortNamesAgree) {
  struct Case { const char* name; KeyCode key; };
  // Upper and lower case are both accepted, and a digit means the key in the number row.
  for (const Case& c : {Case{"Up", KeyCode::UpArrow}, Case{"up", KeyCode::UpArrow},
                        Case{"Space", KeyCode::Space}, Case{"space", KeyCode::Space},
                        Case{"Backspace", KeyCode::Backspace}, Case{"Escape", KeyCode::Escape},
                        Case{"G", KeyCode::G}, Case{"h", KeyCode::H}, Case{"F11", KeyCode::F11},
                        Case{"7", KeyCode::Alpha7}, Case{"left shift", KeyCode::LeftShift}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KeyCodeFromName(c.name), c.key);
  }
  // The whole name has to match and the function key number has to exist, so "Upp", "F0" and "F13"
  // give no key.
  for (const char* bad : {"", "F13", "F0", "Upp", "mouse0"}) EXPECT_FALSE(KeyCodeFromName(bad)) << bad;
  EXPECT_EQ(KeyCodeName(KeyCode::F11), "F11");
  // Whatever name is produced for a key must be readable again; the exact spelling is not fixed
  // here.
  EXPECT_EQ(KeyCodeFromName(KeyCodeName(KeyCode::DownArrow)), KeyCode::DownArrow);
}

}  // namespace
}  // namespace Engine
