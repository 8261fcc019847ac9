#pragma once

namespace Kestrane {

/// The framework's scenes; the value indexes SceneNames::ScenesNameArray.
enum class SceneID : int {
  GameManager = 0,  ///< the boot scene; never opened through the scene manager
  Gameplay = 1,     ///< the gameplay scene
  Pause = 2,        ///< the pause popup
  END = 3,          ///< no particular scene (the top one, for a close) or an unknown name
};

}  // namespace Kestrane
