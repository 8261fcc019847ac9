#pragma once

#include "framework/ui/OptimizedScrollView.h"

namespace Kestrane {

/// A virtualised list scrolling horizontally: index 0 at the left, growing to the
/// right. Entry i sits at anchored (i x size, 0); the content's anchored x turns
/// negative as the list scrolls right.
class OptimizedScrollViewX : public OptimizedScrollView {
 public:
  /// Level data: the viewport rectangle whose width sizes the pool.
  Engine::Ref<Engine::RectTransform> viewport;

  void Start() override;

 protected:
  float ViewportLength() const override;
  float TemplateLength() const override;
  float Along(Engine::Vector2 anchored) const override { return anchored.x; }
  Engine::Vector2 Across(float along) const override { return {along, 0.0f}; }
  void CoveredRange(Engine::Vector2 contentPosition, int& first, int& last) const override;
  float Direction() const override { return 1.0f; }
  bool SubscribesInInit() const override { return false; }
};

}  // namespace Kestrane
