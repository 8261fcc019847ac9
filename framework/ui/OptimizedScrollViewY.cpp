/*
 * Supplies the vertical measurements for the shared scroll view and a direct jump to an index.
 * MoveTo writes the content position and then updates the entries itself, without waiting for a
 * scroll notification.
 */
#include "framework/ui/OptimizedScrollViewY.h"

#include "platform/engine/Object.h"
#include "platform/engine/TypeRegistry.h"

namespace Kestrane {

void OptimizedScrollViewY::MoveTo(int index) {
  Engine::RectTransform* content = Content();
  if (!content) return;
  // Entry 5 of size 80 puts y at 400; before Init the size is zero, so y becomes 0.
  content->setAnchoredPosition({content->anchoredPosition().x, ItemSize() * static_cast<float>(index)});
  OnScrolled();
}

float OptimizedScrollViewY::ViewportLength() const {
  if (!scroll) return 0.0f;
  // A scroll widget without its own viewport scrolls through its own rectangle.
  const Engine::RectTransform* view =
      scroll->viewport ? scroll->viewport.get() : scroll->GetComponent<Engine::RectTransform>();
  return view ? view->rect().height : 0.0f;
}

float OptimizedScrollViewY::TemplateLength() const {
  return itemTemplate && itemTemplate->RectTransform() ? itemTemplate->RectTransform()->sizeDelta().y : 0.0f;
}

void OptimizedScrollViewY::CoveredRange(Engine::Vector2 contentPosition, int& first, int& last) const {
  const float p = contentPosition.y;
  // At y = 160 with a viewport of 300, offsets 160 to 460 are covered.
  first = ScrollRun::IndexAt(p, ItemSize());
  last = ScrollRun::IndexAt(p + ViewportSize(), ItemSize());
}

STACKWAY_REGISTER_TYPE(OptimizedScrollViewY, "Kestrane::OptimizedScrollViewY") {
  type.Base<OptimizedScrollView>();
}

}  // namespace Kestrane
