/*
 * Translates SDL's event queue into InputEvents. Open starts SDL's event part, which is required,
 * and its game-controller part, which is optional; the destructor shuts down what Open managed to
 * start. Pump then empties the queue on each call, converting keys, buttons and positions with the
 * helpers above it and pushing the results to the InputState in the order SDL reported them.
 * Finger slots and the state of the right trigger are kept from one call to the next, since a
 * touch or a pull can span many calls.
 */
#include "platform/input/SdlInputSource.h"

#include <SDL2/SDL.h>

namespace Engine {
namespace {

// Window points to drawable pixels, y up from the bottom edge.
glm::vec2 ToScreen(Uint32 windowId, float x, float y, bool normalised) {
  // An event may carry the id of no existing window; the window under the mouse then stands in,
  // and without one the coordinates are returned unconverted.
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  if (!window) window = SDL_GetMouseFocus();
  if (!window) return {x, y};
  int w = 1, h = 1, pw = 1, ph = 1;
  SDL_GetWindowSize(window, &w, &h);
  SDL_GL_GetDrawableSize(window, &pw, &ph);
  // SDL gives finger positions as fractions of the window, so they scale by the drawable size
  // directly: y = 0.25 on a drawable 1000 pixels high becomes 750.
  if (normalised) return {x * static_cast<float>(pw), (1.0f - y) * static_cast<float>(ph)};
  // On a high-density display a window has more pixels than points. With 800x600 points and
  // 1600x1200 pixels both scales are 2, and a mouse at (100, 50) becomes (200, 1100).
  const float sx = w > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1.0f;
  const float sy = h > 0 ? static_cast<float>(ph) / static_cast<float>(h) : 1.0f;
  return {x * sx, static_cast<float>(ph) - y * sy};
}

// SDL numbers the middle button before the right one, so the index is chosen by case rather than
// by subtraction. Pump drops the -1 given for other buttons.
int ButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

KeyCode KeyCodeFromSdl(int sdlKey) {
  // The three range conversions need the letters, digits and function keys to be consecutive in
  // KeyCode, as they are in SDL: 'c' is SDLK_a + 2 and so gives KeyCode::C.
  if (sdlKey >= SDLK_a && sdlKey <= SDLK_z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sdlKey - SDLK_a));
  if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sdlKey - SDLK_0));
  if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sdlKey - SDLK_F1));
  switch (sdlKey) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;  // a phone's back button arrives as AC_BACK
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    default: return KeyCode::None;
  }
}

// The right trigger has no case here because SDL reports it as an axis; Pump turns it into a
// button.
std::optional<PadButton> PadButtonFromSdl(int sdlButton) {
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::South;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::East;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::West;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::North;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DPadRight;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    default: return std::nullopt;
  }
}

bool SdlInputSource::Open(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
    if (error) *error = std::string("cannot start SDL events: ") + SDL_GetError();
    return false;
  }
  // Set only after a successful start, so that the destructor does not undo one that failed.
  open_ = true;
  // Gamepads are a comfort: without them the keyboard, mouse and touches still work.
  controllers_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  return true;
}

// SDL counts the starts of each subsystem, so each quit here has to pair with one successful start
// in Open.
SdlInputSource::~SdlInputSource() {
  if (controllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (open_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// The time is not used: live events take effect in the call that drains them.
void SdlInputSource::Pump(InputState& state, double) {
  using K = InputEvent::Kind;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Events are still polled while the player is ignored, which keeps the queue empty and lets a
    // quit through; focus and gamepad events are skipped along with the rest.
    if (ignorePlayer_ && e.type != SDL_QUIT) continue;
    switch (e.type) {
      case SDL_QUIT:
        // Calling an empty std::function would throw, hence the test.
        if (onQuit_) onQuit_();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          state.ReleaseAll();
          state.Push(InputEvent::Focus(false));
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          state.Push(InputEvent::Focus(true));
        }
        break;
      // SDL sends this for pads already connected at the start as well, and reports a controller's
      // buttons and axes only once it is opened. In this event "which" is a device index, the
      // value SDL_GameControllerOpen takes.
      case SDL_CONTROLLERDEVICEADDED:
        // Opened pads stay open for the run; SDL closes them when it quits.
        if (controllers_) SDL_GameControllerOpen(e.cdevice.which);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (const auto b = PadButtonFromSdl(e.cbutton.button))
          state.Push(InputEvent::Pad(*b, e.type == SDL_CONTROLLERBUTTONDOWN));
        break;
      case SDL_CONTROLLERAXISMOTION: {
        if (e.caxis.axis != SDL_CONTROLLER_AXIS_TRIGGERRIGHT) break;
        // Past half way it holds, back under a third it lets go: a trigger
        // resting near the line does not flicker.
        const bool held = rightTriggerHeld_ ? e.caxis.value > SDL_JOYSTICK_AXIS_MAX / 3
                                            : e.caxis.value > SDL_JOYSTICK_AXIS_MAX / 2;
        // The axis reports many values during one pull, so an event is pushed only when the held
        // state changes. With a maximum of 32767, a value of 17000 presses, 12000 still holds,
        // 10000 releases, and a rise back to 12000 stays released.
        if (held != rightTriggerHeld_) state.Push(InputEvent::Pad(PadButton::RightTrigger, held));
        rightTriggerHeld_ = held;
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // A key held down makes the system send further key-down events, which would otherwise
        // look like new presses.
        if (e.key.repeat) break;
        if (const KeyCode k = KeyCodeFromSdl(e.key.keysym.sym); k != KeyCode::None)
          state.Push(InputEvent::Key(k, e.type == SDL_KEYDOWN));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // touches report themselves
        state.Push(InputEvent::Pointer(ToScreen(e.motion.windowID, static_cast<float>(e.motion.x),
                                                static_cast<float>(e.motion.y), false)));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // SDL also makes mouse events out of touches; taking them would report one finger twice.
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        const int b = ButtonIndex(e.button.button);
        if (b < 0) break;
        // Pushed before the button so that the click happens where this event says, even if no
        // motion event came first.
        state.Push(InputEvent::Pointer(ToScreen(e.button.windowID, static_cast<float>(e.button.x),
                                                static_cast<float>(e.button.y), false)));
        state.Push(InputEvent::Button(b, e.type == SDL_MOUSEBUTTONDOWN));
        break;
      }
      case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        // A flipped wheel reports its values with the opposite sign; multiplying by -1 turns them
        // back.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        state.Push(InputEvent::Wheel(glm::vec2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)) * flip));
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // A negative slot means the finger has none, and its event is dropped.
        const int slot = fingers_.Slot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (slot < 0) break;
        const glm::vec2 p = ToScreen(e.tfinger.windowID, e.tfinger.x, e.tfinger.y, true);
        const K kind = e.type == SDL_FINGERDOWN ? K::TouchDown
                       : e.type == SDL_FINGERUP ? K::TouchUp
                                                : K::TouchMove;
        state.Push(InputEvent::TouchAt(kind, slot, p));
        // Freed after the up event is pushed, since that event still carries the slot number.
        if (kind == K::TouchUp) fingers_.Free(slot);
        break;
      }
      default: break;
    }
  }
}

}  // namespace Engine
