#pragma once
// The layout rectangle of an interface element, placed inside its parent's
// rectangle (the canvas's, for top-level elements):
//  - the anchors mark a region of the parent: anchorMin and anchorMax in 0..1
//    of the parent's size (equal anchors mark a point);
//  - the element's size is that region's size plus sizeDelta;
//  - its pivot (0..1 of its own size) sits at the anchor region's point under
//    the pivot, moved by anchoredPosition.
// Units are the canvas's reference units (the screen is 1080 wide). The
// object's Transform adds its local rotation about Z and its local scale
// around the pivot (popups grow, spinners turn); its local position is not
// used inside a canvas.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Rect.h"

namespace Engine {

class RectTransform : public Component {
 public:
  Vector2 anchorMin() const { return anchorMin_; }
  void setAnchorMin(Vector2 v) { anchorMin_ = v; }
  Vector2 anchorMax() const { return anchorMax_; }
  void setAnchorMax(Vector2 v) { anchorMax_ = v; }
  Vector2 pivot() const { return pivot_; }
  void setPivot(Vector2 v) { pivot_ = v; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  void setAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void setSizeDelta(Vector2 v) { sizeDelta_ = v; }

  /// The rectangle in the element's own space (its pivot at the origin).
  Rect rect() const;
  /// The rectangle of the parent element (the canvas's for a top-level one),
  /// in the parent's own space.
  Rect parentRect() const;
  /// Where the pivot sits in the parent's own space.
  Vector2 pivotInParent() const;

  /// Level data fields ("anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta").
  static void Reflect(TypeBuilder<RectTransform>& type);

 private:
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{0.0f, 0.0f};
  Vector2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace Engine
