#pragma once

#include <glm/glm.hpp>

#include "platform/input/KeyCode.h"
#include "platform/input/PadButton.h"

namespace Engine {

/// One change reported by an input backend (the live one or a scripted
/// timeline). Positions are screen pixels from the bottom-left corner.
struct InputEvent {
  enum class Kind {
    KeyDown, KeyUp,
    ButtonDown, ButtonUp,  ///< mouse buttons: 0 primary, 1 secondary, 2 middle
    PointerMove,           ///< the mouse pointer moved to `position`
    TouchDown, TouchMove, TouchUp, TouchCancel,
    Scroll,                ///< the mouse wheel turned by `position` (x sideways, y away from the player)
    PadDown, PadUp,        ///< a gamepad button (`pad`), any pad
    FocusLost, FocusGained,  ///< the window went to the background or came back
  };
  Kind kind = Kind::KeyDown;
  KeyCode key = KeyCode::None;  ///< for key events
  int index = 0;                ///< mouse button or finger id
  glm::vec2 position{0.0f};     ///< for pointer and touch events
  PadButton pad = PadButton::South;  ///< for gamepad events

  static InputEvent Key(KeyCode k, bool down) { return {down ? Kind::KeyDown : Kind::KeyUp, k, 0, {}}; }
  static InputEvent Button(int b, bool down) { return {down ? Kind::ButtonDown : Kind::ButtonUp, KeyCode::None, b, {}}; }
  static InputEvent Pointer(glm::vec2 p) { return {Kind::PointerMove, KeyCode::None, 0, p}; }
  static InputEvent Wheel(glm::vec2 notches) { return {Kind::Scroll, KeyCode::None, 0, notches}; }
  static InputEvent Pad(PadButton b, bool down) {
    InputEvent e{down ? Kind::PadDown : Kind::PadUp, KeyCode::None, 0, {}};
    e.pad = b;
    return e;
  }
  static InputEvent Focus(bool gained) { return {gained ? Kind::FocusGained : Kind::FocusLost, KeyCode::None, 0, {}}; }
  static InputEvent TouchAt(Kind k, int finger, glm::vec2 p) { return {k, KeyCode::None, finger, p}; }
};

}  // namespace Engine
