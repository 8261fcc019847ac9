/*
 * Answers the game's static input queries by forwarding them to the InputState of the current
 * world's InputSystem. No input is cached here, so an answer is as fresh as that state's last
 * Sample. Buttons, keys and pads go to the Game* getters; pointer position, scroll, touches,
 * anyKey and the axes go to the plain ones, where claims hide nothing. A key or axis name that is
 * unknown is logged and reads as not held or 0.
 */
#include "platform/input/Input.h"

#include <set>
#include <string>

#include <fmt/format.h>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"

namespace Engine {
namespace {

const InputState& State() { return World::Require().Get<InputSystem>().state(); }

std::optional<KeyCode> KnownKey(std::string_view name) {
  const auto key = KeyCodeFromName(name);
  if (!key) Debug::LogError(fmt::format("Input key named \"{}\" is unknown", name));
  return key;
}

float AxisOrZero(std::optional<float> value, std::string_view name) {
  if (value) return *value;
  // Kept for the life of the program, so an axis asked for in every frame is logged once: insert
  // tells whether the name is new.
  static std::set<std::string, std::less<>> reported;
  if (reported.insert(std::string(name)).second)
    Debug::LogError(fmt::format("Input axis {} is not set up", name));
  return 0.0f;
}

}  // namespace

// The game's view of the controls (InputState.h): what the interface claimed
// is hidden, and the up arrow has its stand-ins.
bool Input::GetMouseButton(int button) { return State().GameMouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return State().GameMouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return State().GameMouseButtonUp(button); }
Vector3 Input::mousePosition() { return Vector3(State().mousePosition(), 0.0f); }

Vector2 Input::mouseScrollDelta() { return State().mouseScrollDelta(); }

bool Input::PrimaryPointerDown(Vector2& position) {
  // `position` is left as it was when there is no press.
  if (!State().GameMouseButtonDown(0)) return false;
  position = State().mousePosition();
  return true;
}

// Fingers that lifted this frame still count; the next Sample drops them.
int Input::touchCount() { return State().touchCount(); }
Touch Input::GetTouch(int index) { return State().GetTouch(index); }

bool Input::GetKey(KeyCode key) { return State().GameKey(key); }
bool Input::GetKeyDown(KeyCode key) { return State().GameKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return State().GameKeyUp(key); }
bool Input::GetKey(std::string_view name) {
  const auto key = KnownKey(name);
  return key && State().GameKey(*key);
}
bool Input::GetKeyDown(std::string_view name) {
  const auto key = KnownKey(name);
  return key && State().GameKeyDown(*key);
}
bool Input::GetKeyUp(std::string_view name) {
  const auto key = KnownKey(name);
  return key && State().GameKeyUp(*key);
}
bool Input::GetPadButton(PadButton button) { return State().GamePadButton(button); }
bool Input::GetPadButtonDown(PadButton button) { return State().GamePadButtonDown(button); }
bool Input::GetPadButtonUp(PadButton button) { return State().GamePadButtonUp(button); }
// Gamepad buttons don't count, while the first touch does, through mouse button 0.
bool Input::anyKey() { return State().anyKey(); }

float Input::GetAxis(std::string_view name) { return AxisOrZero(State().GetAxis(name), name); }
float Input::GetAxisRaw(std::string_view name) { return AxisOrZero(State().GetAxisRaw(name), name); }

}  // namespace Engine
