#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace Kestrane {

/// The level-side controls of a level built by the gameplay scene. The game's
/// own buttons step through the engine's scene list; inside the framework's
/// gameplay scene the level comes from the profile instead, so the level's next
/// and retry buttons are bound here: they step the profile's level and rebuild
/// the gameplay scene. The secondary button's restart, which the game makes
/// only for scenes of the scene list, is this retry too.
class LevelNavigator : public Engine::Behaviour {
 public:
  /// Level data: the level's caption label, and the caption it should read. The
  /// game writes the active scene's name there, which inside the gameplay scene is
  /// the boot scene's; the navigator puts the level's own caption back once the
  /// level's handlers have started.
  Engine::Ref<Engine::Text> levelNumber;
  std::string caption;

  /// Profile.Level + 1, then reload the gameplay scene.
  void OnNextButtonPress();
  /// Reload the gameplay scene for the same level.
  void OnRetryButtonPress();

  /// The secondary button (mouse button 1) restarts the level, as retry does.
  void Update() override;
  /// Writes the caption once, after every start handler of the level has run.
  void LateUpdate() override;

 private:
  bool _captionWritten = false;
};

}  // namespace Kestrane
