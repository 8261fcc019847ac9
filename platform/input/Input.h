#pragma once
// The program's view of the player's input this frame, sampled once before
// the per-frame rules (so every behaviour of a frame sees the same state).
// Positions are screen pixels from the bottom-left corner. On a phone the
// first touch is also mouse button 0 and the pointer position.
//
// The pointer, key and pad queries give the game's view (InputState.h): the
// up arrow also stands for Space and a gamepad's drive buttons, and a press
// the interface claimed for itself (a pause button, a key that moved its
// focus) is not seen here.

#include <string_view>

#include "platform/engine/Math.h"
#include "platform/input/KeyCode.h"
#include "platform/input/PadButton.h"
#include "platform/input/Touch.h"

namespace Engine {

class Input {
 public:
  /// Mouse button held (0 primary, 1 secondary, 2 middle).
  static bool GetMouseButton(int button);
  /// Mouse button went down this frame.
  static bool GetMouseButtonDown(int button);
  /// Mouse button went up this frame.
  static bool GetMouseButtonUp(int button);
  /// The pointer position (z is 0).
  static Vector3 mousePosition();
  /// The mouse wheel's turn this frame in notches (y positive away from the player).
  static Vector2 mouseScrollDelta();
  /// True when the primary pointer went down this frame; `position` gets where.
  static bool PrimaryPointerDown(Vector2& position);

  /// Fingers on the screen this frame.
  static int touchCount();
  /// The i-th touch, oldest first (an ended touch at the origin when out of range).
  static Touch GetTouch(int index);

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  /// The same by key name ("space", "up", "g"); unknown names log an error and give false.
  static bool GetKey(std::string_view name);
  static bool GetKeyDown(std::string_view name);
  static bool GetKeyUp(std::string_view name);
  /// Gamepad buttons (any pad): held, went down, went up this frame.
  static bool GetPadButton(PadButton button);
  static bool GetPadButtonDown(PadButton button);
  static bool GetPadButtonUp(PadButton button);
  /// Any key or mouse button held.
  static bool anyKey();

  /// "Horizontal" (right arrow or D positive, left or A negative) or
  /// "Vertical" (up or W positive, down or S negative), in -1..1, easing
  /// towards the keys at 3 units per second and back to 0 at 3 per second.
  /// Other names log an error once and give 0.
  static float GetAxis(std::string_view name);
  /// The same axes without smoothing: -1, 0 or 1.
  static float GetAxisRaw(std::string_view name);
};

}  // namespace Engine
