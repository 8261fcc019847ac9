/*
 * Supplies the horizontal measurements for the shared scroll view: widths, x coordinates and the
 * covered range. The scroll subscription is made in Start, so repeated Init calls do not add to
 * it.
 */
#include "framework/ui/OptimizedScrollViewX.h"

#include "platform/engine/TypeRegistry.h"

namespace Kestrane {

void OptimizedScrollViewX::Start() { SubscribeToScroll(); }

float OptimizedScrollViewX::ViewportLength() const { return viewport ? viewport->rect().width : 0.0f; }

float OptimizedScrollViewX::TemplateLength() const {
  return itemTemplate && itemTemplate->RectTransform() ? itemTemplate->RectTransform()->sizeDelta().x : 0.0f;
}

void OptimizedScrollViewX::CoveredRange(Engine::Vector2 contentPosition, int& first, int& last) const {
  // The content moves left (negative x) as the list scrolls right.
  const float p = contentPosition.x;
  // At x = -250 with a viewport of 300, offsets 250 to 550 are covered.
  first = ScrollRun::IndexAt(-p, ItemSize());
  last = ScrollRun::IndexAt(ViewportSize() - p, ItemSize());
}

STACKWAY_REGISTER_TYPE(OptimizedScrollViewX, "Kestrane::OptimizedScrollViewX") {
  type.Base<OptimizedScrollView>().Field("viewport", &OptimizedScrollViewX::viewport);
}

}  // namespace Kestrane
