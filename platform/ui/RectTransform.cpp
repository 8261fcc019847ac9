/*
 * Computes an element's rectangle and pivot position from its anchors and its parent's rectangle.
 * rect() asks parentRect(), which asks the parent's rect(), so a call climbs until it reaches a
 * root canvas or runs out of parents. Nothing is stored, so a changed field takes effect at the
 * next call.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"

namespace Engine {

Rect RectTransform::parentRect() const {
  Transform* parent = transform().parent();
  if (!parent) return GetComponent<Canvas>() ? GetComponent<Canvas>()->rect() : Rect{};
  if (auto* r = parent->gameObject().GetComponent<RectTransform>()) {
    // A canvas's own rectangle is the screen, whatever its layout fields say.
    if (auto* c = parent->gameObject().GetComponent<Canvas>(); c && c->isRootCanvas()) return c->rect();
    return r->rect();
  }
  if (auto* c = parent->gameObject().GetComponent<Canvas>()) return c->rect();
  // With an empty parent rectangle the anchors add nothing, and the element's size is sizeDelta
  // alone.
  return Rect{};
}

Rect RectTransform::rect() const {
  if (auto* c = GetComponent<Canvas>(); c && c->isRootCanvas()) return c->rect();
  const Rect p = parentRect();
  // In a parent 1080 wide, anchors 0 and 1 with a sizeDelta of -40 give a width of 1040; a pivot
  // of 0.5 then puts the left edge at -520.
  const Vector2 size = p.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::pivotInParent() const {
  const Rect p = parentRect();
  // The pivot picks the point between the anchors per axis: anchors 0.2 and 0.6 with pivot 0.5
  // give 0.4.
  const Vector2 anchorPoint = glm::mix(anchorMin_, anchorMax_, pivot_);
  return p.min() + anchorPoint * p.size() + anchoredPosition_;
}

void RectTransform::Reflect(TypeBuilder<RectTransform>& type) {
  type.Field("anchorMin", &RectTransform::anchorMin_)
      .Field("anchorMax", &RectTransform::anchorMax_)
      .Field("pivot", &RectTransform::pivot_)
      .Field("anchoredPosition", &RectTransform::anchoredPosition_)
      .Field("sizeDelta", &RectTransform::sizeDelta_);
}

STACKWAY_REGISTER_TYPE(RectTransform, "Engine::RectTransform") { RectTransform::Reflect(type); }

}  // namespace Engine
