#pragma once

#include "platform/engine/Behaviour.h"

namespace Engine {

/// Marks a panel whose buttons take the keyboard's and the gamepad's focus
/// while it is shown: the focus stays among them, and its first button is
/// focused when the panel comes up. Of several shown groups the one drawn on
/// top wins (FocusNavigator.h).
class FocusGroup : public Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Engine
