#pragma once
// The game's own flow's pause: the pause button and the pause panels
// (Engine::PauseScreens) wired to this flow's levels and settings.
//
//  - Escape, P, a gamepad's Start button or the pause button pause the game;
//    the same keys (and the gamepad's East button) go back a panel, and from
//    the pause panel resume. The world pausing by itself (the window went to
//    the background) brings the pause panel up too.
//  - Restart reloads the scene in play; the level choice lists the levels of
//    the scene list, those up to the one reached open; choosing one loads it
//    and makes it the saved "level", so the start scene and the next button
//    go on from it. The furthest level reached is kept under "levelReached"
//    so that replaying an early level locks nothing again.
//  - The switches live in the preference store under "Sfx", "Music" and
//    "Vibration" (1 on, 0 off; absent means on), as the framework keeps them,
//    and silence the sound groups at once; full screen is the window's.
//  - Quit ends the run through the ordinary end of the program, which writes
//    what is pending.
//
// One lives for the whole run, made by the program when this flow is chosen.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Signal.h"

namespace Engine {
class Button;
class PauseScreens;
}  // namespace Engine

class PauseMenu : public Engine::Behaviour {
 public:
  /// Makes the run's pause menu on an object that survives scene loads.
  static PauseMenu* Create();

  /// Pauses the game and shows the pause panel.
  void Open();
  /// Hides the panels and lets game time run again.
  void Resume();
  Engine::PauseScreens* screens() const { return _screens.get(); }
  Engine::Button* pauseButton() const { return _pauseButton.get(); }

  /// The preference keys of the switches.
  static constexpr const char* OptionSfx = "Sfx";
  static constexpr const char* OptionMusic = "Music";
  static constexpr const char* OptionVibration = "Vibration";
  static constexpr const char* LevelReachedKey = "levelReached";

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void ChooseLevel(int sceneIndex);
  int LevelReached() const;

  Engine::Ref<Engine::PauseScreens> _screens;
  Engine::Ref<Engine::Button> _pauseButton;
  Engine::Connection _pauseClick;
};
