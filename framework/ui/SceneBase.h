#pragma once
// SceneBase: the behaviour on the root object of every screen the scene manager
// shows. The manager drives a root through four operations and waits on two
// reports: every AnimateIn call is answered by exactly one
// SceneManager::OnSceneAnimatedIn, every AnimateOut call by exactly one
// SceneManager::OnSceneAnimatedOut naming this root, once the visual change is
// complete. Until the report comes, the manager starts no other request.

#include <any>

#include "framework/ui/SceneID.h"
#include "platform/engine/Behaviour.h"

namespace Kestrane {

class SceneBase : public Engine::Behaviour {
 public:
  /// Level data: park the root in the manager's pool on close instead of destroying it.
  bool aliveAfterClose = false;
  /// The identifier under which the manager placed this root; written by the manager only.
  SceneID ID = SceneID::GameManager;

  /// When set, closing parks the root inactive for reuse by the next open.
  bool AliveAfterClose() const { return aliveAfterClose; }

  /// Called right after the root is placed for an open, reload or popup open, with
  /// the request's data (may be empty). The base ignores it.
  virtual void Init(const std::any& data);
  /// Called when the back key goes down and this root is the top popup (or the top
  /// scene while no popup is listed). The base does nothing.
  virtual void OnBackButtonPressed();
  /// Shows the root; the base reports OnSceneAnimatedIn at once.
  virtual void AnimateIn();
  /// Hides the root; the base reports OnSceneAnimatedOut(this) at once.
  virtual void AnimateOut();
};

}  // namespace Kestrane
