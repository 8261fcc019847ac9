#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace Kestrane {

class Popup;

/// A popup's entrance and exit. The base is an animation of zero length: it
/// reports at once.
class PopupAnimation : public Engine::Behaviour {
 public:
  /// Level data: the popup this animation serves; exits are reported in its name.
  Engine::Ref<Popup> popup;

  /// Runs the entrance, then reports SceneManager::OnSceneAnimatedIn.
  virtual void AnimateIn();
  /// Runs the exit, then reports SceneManager::OnSceneAnimatedOut(popup).
  virtual void AnimateOut();

 protected:
  void ReportIn();
  void ReportOut();
};

}  // namespace Kestrane
