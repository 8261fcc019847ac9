#pragma once

#include <array>
#include <string>
#include <string_view>

#include "framework/ui/SceneID.h"

namespace Kestrane {

/// The engine scene behind each framework scene.
class SceneNames {
 public:
  /// Scene names indexed by SceneID: "GameManager", "Gameplay", "Pause".
  static const std::array<std::string, 3>& ScenesNameArray();
  /// The name given for an identifier that stands for no openable scene.
  static constexpr std::string_view INVALID_SCENE = "InvalidScene";
  /// The engine scene name of `id`, or INVALID_SCENE. The boot scene (id 0) is
  /// never opened through the scene manager, so it too yields INVALID_SCENE.
  static std::string GetSceneName(SceneID id);
};

}  // namespace Kestrane
