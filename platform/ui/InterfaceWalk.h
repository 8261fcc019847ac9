#pragma once
// The one walk over the interface that drawing and pointer hits share: every
// active element of every enabled top-level canvas, canvases by sorting
// order, each canvas's elements parents first and siblings in order, so an
// element later in the walk lies on top of earlier ones.

#include <functional>

#include "platform/render/OverlayList.h"
#include "platform/ui/Rect.h"

namespace Engine {

class Object;
class World;

/// One element as the walk meets it.
struct InterfaceElement {
  Object* object = nullptr;
  Placement2D toScreen{1.0f};  ///< the element's own space to screen pixels
  Rect rect;                   ///< its rectangle in its own space
  Rect clip;                   ///< screen pixels it may draw into and be hit in
  float pixelsPerUnit = 1.0f;  ///< screen pixels per unit of its own space
};

/// Calls `visit` for each element in drawing order.
void WalkInterface(World& world, const std::function<void(const InterfaceElement&)>& visit);

/// A screen point in the element's own space.
Vector2 ScreenToLocal(const InterfaceElement& e, Vector2 screen);

}  // namespace Engine
