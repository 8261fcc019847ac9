#pragma once

#include "framework/ui/OptimizedScrollView.h"

namespace Kestrane {

/// A virtualised list scrolling vertically: index 0 at the top, growing downwards.
/// Entry i sits at anchored (0, -i x size) inside the content; the content's
/// anchored y is 0 at the top and grows as the list scrolls down.
class OptimizedScrollViewY : public OptimizedScrollView {
 public:
  /// Scrolls so that entry `index` is at the top of the viewport (not clamped).
  void MoveTo(int index);

 protected:
  float ViewportLength() const override;
  float TemplateLength() const override;
  float Along(Engine::Vector2 anchored) const override { return anchored.y; }
  Engine::Vector2 Across(float along) const override { return {0.0f, along}; }
  void CoveredRange(Engine::Vector2 contentPosition, int& first, int& last) const override;
  float Direction() const override { return -1.0f; }
};

}  // namespace Kestrane
