#pragma once

#include "framework/ui/SceneBase.h"

namespace Kestrane {

/// Marks a full-screen scene, as opposed to a popup.
class Scene : public SceneBase {};

}  // namespace Kestrane
