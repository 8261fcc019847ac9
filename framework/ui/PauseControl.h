#pragma once
// The framework flow's ways into the pause popup besides the back key: the
// pause button in the top corner, P and a gamepad's Start button (both also
// go back a panel while the popup is up, as does the gamepad's East button),
// and the game pausing from elsewhere (the window went to the background).
// It also brings the player's sound switches to the mixer when the run starts.
//
// One lives for the whole run, made by the program when this flow is chosen.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Signal.h"

namespace Engine {
class Button;
}

namespace Kestrane {

class PauseControl : public Engine::Behaviour {
 public:
  /// Makes the run's pause control on an object that survives scene loads.
  static PauseControl* Create();

  Engine::Button* pauseButton() const { return _pauseButton.get(); }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  Engine::Ref<Engine::Button> _pauseButton;
  Engine::Connection _click;
};

}  // namespace Kestrane
