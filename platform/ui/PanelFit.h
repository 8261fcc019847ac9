#pragma once

#include "platform/engine/Behaviour.h"

namespace Engine {

/// Shrinks its element (never grows it) so that its rectangle, with a margin,
/// fits inside its canvas: a card laid out for a tall phone screen still fits
/// a wide, short window. Runs after the per-frame rules, before drawing.
class PanelFit : public Behaviour {
 public:
  /// Units kept free around the element on every side.
  float margin = 40.0f;
  void LateUpdate() override;
};

}  // namespace Engine
