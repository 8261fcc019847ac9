#pragma once
// Live input from SDL: keyboard, mouse and touch events of the program's
// window, turned into InputEvents in screen pixels from the bottom-left
// corner; the buttons and right trigger of every gamepad SDL has a
// game-controller mapping for (opened as they are plugged in); the window's
// focus going and coming back. It also reports when the player closes the window.

#include <functional>
#include <optional>
#include <string>

#include "platform/input/FingerSlots.h"
#include "platform/input/InputSource.h"

namespace Engine {

class SdlInputSource : public InputSource {
 public:
  /// `onQuit` runs when the player closes the window.
  explicit SdlInputSource(std::function<void()> onQuit) : onQuit_(std::move(onQuit)) {}
  /// Opens SDL's event queue; false (with SDL's reason) when SDL cannot start.
  bool Open(std::string* error);
  ~SdlInputSource() override;

  /// Drains SDL's event queue into `state`.
  void Pump(InputState& state, double time) override;
  /// Keeps the window answering (closing it still quits) while the player's
  /// keys, buttons and touches are ignored: a scripted timeline drives the run.
  void setIgnorePlayer(bool ignore) { ignorePlayer_ = ignore; }

 private:
  std::function<void()> onQuit_;
  bool ignorePlayer_ = false;
  bool open_ = false;
  FingerSlots fingers_;  // SDL finger ids
  bool controllers_ = false;          // SDL's game-controller part started
  bool rightTriggerHeld_ = false;     // the trigger as a button, with some slack
};

/// The PadButton of an SDL game-controller button (SDL_GameControllerButton), none for others.
std::optional<PadButton> PadButtonFromSdl(int sdlButton);

/// The KeyCode of an SDL key code (SDL_Keycode), KeyCode::None for keys the program ignores.
KeyCode KeyCodeFromSdl(int sdlKey);

}  // namespace Engine
