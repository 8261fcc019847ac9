#pragma once
// CheatMenu: a hidden debug menu for testers. When the remote configuration
// allows it, ten presses on the screen's corners in the order the build sets
// (STACKWAY_CHEAT_SEQUENCE) open an overlay with buttons to restart the level,
// step to the previous or next level, jump to any level from a list, or switch
// the A/B experiment. Every jump reloads the gameplay scene. A wrong press
// silently restarts the count; once open, the menu stays open.

#include "framework/core/Singleton.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Signal.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace Kestrane {

class LevelSelector;
class ExperimentSelector;

class CheatMenu : public Singleton<CheatMenu> {
 public:
  /// Level data: the menu's overlay, disabled until the opening sequence is complete.
  Engine::Ref<Engine::Canvas> canvas;
  Engine::Ref<Engine::Button> restartButton;
  Engine::Ref<Engine::Button> prevButton;
  Engine::Ref<Engine::Button> nextButton;
  /// Shows or hides the level selector.
  Engine::Ref<Engine::Button> levelButton;
  Engine::Ref<LevelSelector> levelSelector;
  /// Shows or hides the experiment selector.
  Engine::Ref<Engine::Button> experimentButton;
  Engine::Ref<ExperimentSelector> experimentSelector;

  /// Progress through the opening sequence, 0 to 10.
  int Counter() const { return _counter; }

  void Awake() override;
  void Update() override;

 private:
  static void Restart();
  static void StepLevel(int delta);

  int _counter = 0;
  Engine::Connection _restart, _prev, _next, _levels, _experiments;
};

}  // namespace Kestrane
