#pragma once

#include "framework/ui/PopupAnimation.h"

namespace Kestrane {

/// Pops the popup in by scaling it from 0 to 1 with an overshoot (back ease-out),
/// and out from 1 to 0 after a slight swell (back ease-in).
class PopupPoppingAnimation : public PopupAnimation {
 public:
  /// Length of one scale tween, seconds.
  float duration = 0.3f;

  void AnimateIn() override;
  void AnimateOut() override;
};

}  // namespace Kestrane
