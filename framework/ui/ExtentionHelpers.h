#pragma once

#include <string>

#include "framework/ui/SceneNames.h"

namespace Kestrane {

/// Small conveniences on the framework's identifiers.
class ExtentionHelpers {
 public:
  /// Same as SceneNames::GetSceneName.
  static std::string GetName(SceneID id) { return SceneNames::GetSceneName(id); }
};

}  // namespace Kestrane
