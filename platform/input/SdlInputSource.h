#pragma once
// Live input from SDL: keyboard, mouse and touch events of the program's
// window, turned into InputEvents in screen pixels from the bottom-left
// corner. It also reports when the player closes the window.

#include <array>
#include <cstdint>
#include <functional>

#include "platform/input/InputState.h"

namespace Engine {

class SdlInputSource {
 public:
  /// Opens SDL's event queue; false (with SDL's reason) when SDL cannot start.
  bool Open(std::string* error);
  ~SdlInputSource();

  /// Drains SDL's event queue into `state`. Calls `onQuit` when the window is closed.
  void Pump(InputState& state, const std::function<void()>& onQuit);

 private:
  int FingerSlot(std::int64_t sdlFinger, bool create);
  bool open_ = false;
  std::array<std::int64_t, 5> fingers_{};  // SDL finger id per slot
  std::array<bool, 5> used_{};
};

/// The KeyCode of an SDL key code (SDL_Keycode), KeyCode::None for keys the program ignores.
KeyCode KeyCodeFromSdl(int sdlKey);

}  // namespace Engine
