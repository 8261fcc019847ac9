// What the game's rules see of the controls: the up arrow's stand-ins, the
// presses the interface claimed, gamepad buttons, the window's focus, and the
// timeline's names for them.

#include <gtest/gtest.h>

#include <string>

#include "platform/input/InputState.h"
#include "platform/input/InputTimeline.h"

namespace Engine {
namespace {

// The tests queue events on an InputState, with Push or through a timeline's Feed, and Sample
// turns what is queued into the state of one frame. That state is then read in two ways: the Game
// queries hide claimed controls and let several controls count as the up arrow, while the Get
// queries report each control under its own name. Down, up and focus results are expected to last
// for one Sample, so the order of Push, Sample and query matters. Each InputState is local, so no
// press or claim carries over between tests or table rows.
constexpr float kFrame = 1.0f / 60.0f;

TEST(GameView, SpaceAndThePadsDriveButtonsHoldTheUpArrow) {
  struct Case {
    const char* what;
    InputEvent down, up;
  };
  const Case cases[] = {
      {"Space", InputEvent::Key(KeyCode::Space, true), InputEvent::Key(KeyCode::Space, false)},
      {"pad South", InputEvent::Pad(PadButton::South, true), InputEvent::Pad(PadButton::South, false)},
      {"right trigger", InputEvent::Pad(PadButton::RightTrigger, true),
       InputEvent::Pad(PadButton::RightTrigger, false)},
      {"up arrow", InputEvent::Key(KeyCode::UpArrow, true), InputEvent::Key(KeyCode::UpArrow, false)},
  };
  // Each row runs on its own fresh state, so a pass shows that this one control is enough to hold
  // the arrow.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InputState s;
    s.Push(c.down);
    s.Sample(kFrame);
    EXPECT_TRUE(s.GameKeyDown(KeyCode::UpArrow));
    // Nothing is pushed before this Sample. The hold must last until a release arrives, but the
    // down must already be over.
    s.Sample(kFrame);
    EXPECT_TRUE(s.GameKey(KeyCode::UpArrow));
    EXPECT_FALSE(s.GameKeyDown(KeyCode::UpArrow));
    s.Push(c.up);
    s.Sample(kFrame);
    EXPECT_TRUE(s.GameKeyUp(KeyCode::UpArrow));
    EXPECT_FALSE(s.GameKey(KeyCode::UpArrow));
  }
  // Other pad buttons do not drive, and the plain view keeps the keys as they are.
  InputState s;
  s.Push(InputEvent::Pad(PadButton::East, true));
  s.Push(InputEvent::Key(KeyCode::Space, true));
  s.Sample(kFrame);
  EXPECT_FALSE(s.GetKey(KeyCode::UpArrow));
  EXPECT_TRUE(s.GetPadButtonDown(PadButton::East));
  EXPECT_TRUE(s.GamePadButton(PadButton::East));
}

// A claimed control is hidden from its first frame to its release: no down,
// no hold and no up reach the game, while the plain view still has them.
TEST(GameView, AClaimedPressNeverReachesTheGame) {
  // The lambdas capture nothing, which lets them convert to plain function pointers; that is why
  // the state is passed in. For the mouse, touch and arrow rows gameHeld joins the hold and the
  // down, so a leak of either one fails the row. The pad row asks for the arrow and for the button
  // itself, since a claim on South has to hide both.
  struct Case {
    const char* what;
    InputEvent down, up;
    void (*claim)(InputState&);
    bool (*gameHeld)(const InputState&);
    bool (*gameUp)(const InputState&);
    bool (*plainHeld)(const InputState&);
  };
  using K = InputEvent::Kind;
  const Case cases[] = {
      {"mouse", InputEvent::Button(0, true), InputEvent::Button(0, false),
       [](InputState& s) { s.ClaimPrimaryPointer(); },
       [](const InputState& s) { return s.GameMouseButton(0) || s.GameMouseButtonDown(0); },
       [](const InputState& s) { return s.GameMouseButtonUp(0); },
       [](const InputState& s) { return s.GetMouseButton(0); }},
      {"first touch", InputEvent::TouchAt(K::TouchDown, 0, {10, 10}), InputEvent::TouchAt(K::TouchUp, 0, {10, 10}),
       [](InputState& s) { s.ClaimPrimaryPointer(); },
       [](const InputState& s) { return s.GameMouseButton(0) || s.GameMouseButtonDown(0); },
       [](const InputState& s) { return s.GameMouseButtonUp(0); },
       [](const InputState& s) { return s.GetMouseButton(0); }},
      {"up arrow", InputEvent::Key(KeyCode::UpArrow, true), InputEvent::Key(KeyCode::UpArrow, false),
       [](InputState& s) { s.ClaimKey(KeyCode::UpArrow); },
       [](const InputState& s) { return s.GameKey(KeyCode::UpArrow) || s.GameKeyDown(KeyCode::UpArrow); },
       [](const InputState& s) { return s.GameKeyUp(KeyCode::UpArrow); },
       [](const InputState& s) { return s.GetKey(KeyCode::UpArrow); }},
      {"pad South (a drive button)", InputEvent::Pad(PadButton::South, true), InputEvent::Pad(PadButton::South, false),
       [](InputState& s) { s.ClaimPad(PadButton::South); },
       [](const InputState& s) { return s.GameKey(KeyCode::UpArrow) || s.GamePadButton(PadButton::South); },
       [](const InputState& s) { return s.GameKeyUp(KeyCode::UpArrow); },
       [](const InputState& s) { return s.GetPadButton(PadButton::South); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InputState s;
    s.Push(c.down);
    s.Sample(kFrame);
    // The claim has to come after the Sample that shows the press, because claiming a control that
    // is not held has no effect.
    c.claim(s);
    EXPECT_FALSE(c.gameHeld(s));
    EXPECT_TRUE(c.plainHeld(s));
    // A second frame without events shows that the claim outlasts the frame in which it was made.
    s.Sample(kFrame);
    EXPECT_FALSE(c.gameHeld(s));
    s.Push(c.up);
    s.Sample(kFrame);
    EXPECT_FALSE(c.gameUp(s));
    // The claim ended with the release: the next press is the game's again.
    s.Sample(kFrame);
    s.Push(c.down);
    s.Sample(kFrame);
    EXPECT_TRUE(c.gameHeld(s));
  }
}

// Both claims are made while nothing is pressed. If they were remembered for later, they would
// swallow the presses that follow and both downs would be missing.
TEST(GameView, ClaimingWhatIsNotHeldDoesNothing) {
  InputState s;
  s.ClaimPrimaryPointer();
  s.ClaimKey(KeyCode::UpArrow);
  s.Push(InputEvent::Button(0, true));
  s.Push(InputEvent::Key(KeyCode::UpArrow, true));
  s.Sample(kFrame);
  EXPECT_TRUE(s.GameMouseButtonDown(0));
  EXPECT_TRUE(s.GameKeyDown(KeyCode::UpArrow));
}

TEST(GameView, FocusChangesLastOneFrameAndReleaseEverything) {
  InputState s;
  s.Push(InputEvent::Pad(PadButton::RightTrigger, true));
  s.Sample(kFrame);
  // ReleaseAll comes while the trigger is held, and the focus loss is queued behind it, so the
  // next Sample has to show the trigger's up and the lost focus in the same frame.
  s.ReleaseAll();
  s.Push(InputEvent::Focus(false));
  s.Sample(kFrame);
  // The result is an optional: false means focus was lost, true that it came back, and empty that
  // nothing changed. It is compared with a value because an optional holding false still counts as
  // true in a plain condition.
  EXPECT_EQ(s.focusChange(), false);
  EXPECT_TRUE(s.GamePadButtonUp(PadButton::RightTrigger));
  s.Sample(kFrame);
  EXPECT_FALSE(s.focusChange().has_value());
  s.Push(InputEvent::Focus(true));
  s.Sample(kFrame);
  EXPECT_EQ(s.focusChange(), true);
}

TEST(GameView, TimelineNamesPadButtonsAndTheFocus) {
  std::string error;
  // All the events are at 0, so one Feed and one Sample must deliver the lot. The pad names differ
  // in case, and an up on the focus is read as losing it. A tap must still show its down in this
  // first frame.
  auto timeline = InputTimeline::Parse(
      R"({"events": [{"at": 0, "down": "padSouth"}, {"at": 0, "tap": "padstart"}, {"at": 0, "up": "focus"},
                     {"at": 0, "tap": "P"}, {"at": 0, "tap": "Tab"}, {"at": 0, "tap": "Return"}]})",
      &error);
  ASSERT_TRUE(timeline) << error;
  InputState s;
  timeline->Feed(0, s);
  s.Sample(kFrame);
  EXPECT_TRUE(s.GetPadButtonDown(PadButton::South));
  EXPECT_TRUE(s.GetPadButtonDown(PadButton::Start));
  EXPECT_EQ(s.focusChange(), false);
  EXPECT_TRUE(s.GetKeyDown(KeyCode::P));
  EXPECT_TRUE(s.GetKeyDown(KeyCode::Tab));
  EXPECT_TRUE(s.GetKeyDown(KeyCode::Return));

  // These are a tap on the focus, a move that names a button, and an unknown pad name. Each text
  // has a single event, and the message must call it event 1, so events are counted from one.
  const char* refused[] = {
      R"({"events": [{"at": 0, "tap": "focus"}]})",
      R"({"events": [{"at": 0, "move": "padSouth", "x": 1, "y": 1}]})",
      R"({"events": [{"at": 0, "down": "padZ"}]})",
  };
  for (const char* text : refused) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(InputTimeline::Parse(text, &error));
    EXPECT_NE(error.find("event 1"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace Engine
