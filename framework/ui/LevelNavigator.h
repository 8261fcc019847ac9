#pragma once

#include "platform/engine/Behaviour.h"

namespace Kestrane {

/// The next and retry buttons of a level built by the gameplay scene. The game's
/// own buttons step through the engine's scene list; inside the framework's
/// gameplay scene the level comes from the profile instead, so these step the
/// profile's level and rebuild the gameplay scene.
class LevelNavigator : public Engine::Behaviour {
 public:
  /// Profile.Level + 1, then reload the gameplay scene.
  void OnNextButtonPress();
  /// Reload the gameplay scene for the same level.
  void OnRetryButtonPress();
};

}  // namespace Kestrane
