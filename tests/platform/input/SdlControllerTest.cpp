// The live backend's gamepad and focus events, from synthetic SDL events (no
// device or display needed: SDL's event queue takes them as a pad would send them).

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/input/SdlInputSource.h"

namespace Engine {
namespace {

// Synthetic SDL events go through the real path: the helpers fill SDL's queue, the source's Pump
// passes them to an InputState, and Sample makes them visible to the queries. The checks cover the
// button mapping, the trigger's two thresholds and the window's focus.
constexpr float kFrame = 1.0f / 60.0f;

void PushButton(Uint8 button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.button = button;
  e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  // SDL_PushEvent returns 1 when the event is queued, 0 when it is filtered out and a negative
  // number on an error. A failed ASSERT here leaves only this helper, not the calling test.
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void PushTrigger(Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  e.caxis.value = value;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

class SdlController : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(source_.Open(&error)) << error;
  }
  void Frame() {
    // Pump has to run before Sample, or an event would show up a frame late.
    source_.Pump(state_, 0);
    state_.Sample(kFrame);
  }
  SdlInputSource source_{nullptr};
  InputState state_;
};

TEST_F(SdlController, AFaceButtonHoldsToDriveAndItsReleaseStops) {
  PushButton(SDL_CONTROLLER_BUTTON_A, true);
  Frame();
  EXPECT_TRUE(state_.GetPadButtonDown(PadButton::South));
  EXPECT_TRUE(state_.GameKeyDown(KeyCode::UpArrow));
  Frame();
  EXPECT_TRUE(state_.GameKey(KeyCode::UpArrow));
  PushButton(SDL_CONTROLLER_BUTTON_A, false);
  Frame();
  EXPECT_TRUE(state_.GameKeyUp(KeyCode::UpArrow));
}

TEST_F(SdlController, TheRightTriggerHoldsPastHalfWayAndLetsGoUnderAThird) {
  const struct {
    Sint16 value;
    // The order matters, since the state carries over. With a full pull of 32767, half is about
    // 16384 and a third about 10922: 20000 presses, 12000 lies between the two and stays held, and
    // 9000 lets go.
    bool held;
  } steps[] = {{8000, false}, {20000, true}, {12000, true}, {9000, false}, {32767, true}, {0, false}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.value);
    PushTrigger(step.value);
    Frame();
    EXPECT_EQ(state_.GetPadButton(PadButton::RightTrigger), step.held);
    EXPECT_EQ(state_.GameKey(KeyCode::UpArrow), step.held);
  }
}

TEST_F(SdlController, ButtonsMapByPlace) {
  const struct {
    Uint8 sdl;
    PadButton pad;
  } cases[] = {{SDL_CONTROLLER_BUTTON_B, PadButton::East},        {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
               {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DPadUp}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DPadDown},
               {SDL_CONTROLLER_BUTTON_Y, PadButton::North}};
  for (const auto& c : cases) {
    PushButton(c.sdl, true);
    Frame();
    // The cast makes a failure print the button as a number, because Uint8 would be streamed as a
    // character.
    EXPECT_TRUE(state_.GetPadButtonDown(c.pad)) << static_cast<int>(c.sdl);
    PushButton(c.sdl, false);
    Frame();
  }
}

TEST_F(SdlController, TheWindowLosingFocusIsReported) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  Frame();
  EXPECT_EQ(state_.focusChange(), false);
  // Only the window event's code changes; the type set above still applies, since SDL copied the
  // first event into its queue.
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  Frame();
  EXPECT_EQ(state_.focusChange(), true);
}

}  // namespace
}  // namespace Engine
