#pragma once
// The framework flow's pause panel: a popup of the scene manager (engine scene
// "Pause") holding the shared pause panels (Engine::PauseScreens) wired to
// this flow: restart rebuilds the gameplay scene, the level choice lists the
// level list's names (those up to the furthest profile level reached open)
// and sets the profile's level (a virtualised list of the framework, so a
// long level list keeps only the rows in sight alive), the switches are the
// player's Preference.
//
// Opened by the back key when no other popup is up (Gameplay), by the pause
// button, P or a gamepad's Start button (PauseControl), and whenever the game
// is paused from elsewhere; while it is up game time stands still. The back
// key goes to it like to any popup: from settings, the level choice or the
// quit confirmation back to the pause panel, from the pause panel it closes,
// and the game goes on.

#include <any>

#include "framework/ui/Popup.h"
#include "platform/engine/Ref.h"

namespace Engine {
class PauseScreens;
}

namespace Kestrane {

class PauseLevelList;

class PausePopup : public Popup {
 public:
  /// The pause popup while it is shown, else none.
  static PausePopup* Shown();
  /// Asks the scene manager for the popup unless it is shown or already asked for.
  static void Request();
  /// The furthest profile level the player reached (kept under "ProfileLevelReached").
  static int LevelReached();

  Engine::PauseScreens* screens() const { return _screens.get(); }

  void Awake() override;
  void Init(const std::any& data) override;
  void OnBackButtonPressed() override;
  void AnimateOut() override;
  void OnDestroy() override;

  static constexpr const char* LevelReachedKey = "ProfileLevelReached";

 private:
  void ChooseLevel(int level);
  Engine::Ref<Engine::PauseScreens> _screens;
  Engine::Ref<PauseLevelList> _levelList;
};

/// Brings the player's sound switches (Preference) to the mixer at once.
void ApplySoundSwitches();

}  // namespace Kestrane
