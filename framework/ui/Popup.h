#pragma once

#include "framework/ui/SceneBase.h"
#include "platform/engine/Ref.h"

namespace Kestrane {

class PopupAnimation;

/// A modal screen shown over the scenes, behind the popup shield. Its entrance
/// and exit are delegated to an optional animation.
class Popup : public SceneBase {
 public:
  /// Level data: the entrance and exit animation, or none for an instant change.
  Engine::Ref<PopupAnimation> animation;

  void AnimateIn() override;
  void AnimateOut() override;
};

}  // namespace Kestrane
