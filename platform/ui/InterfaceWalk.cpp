/*
 * Walks the canvas trees and works out for each element its transform to the screen, its rectangle
 * and its clip area. WalkInterface sorts the root canvases and builds a starting element for each;
 * Visit then goes down recursively, deriving a child's values from its parent's. Nothing is
 * cached, so a walk reflects the layout at that moment. ScreenToLocal reverses the resulting
 * transform for pointer tests.
 */
#include "platform/ui/InterfaceWalk.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRegistry.h"

namespace Engine {
namespace {

Placement2D Translate(Vector2 t) {
  Placement2D m(1.0f);
  m[2] = glm::vec3(t, 1.0f);
  return m;
}

Placement2D RotateScale(const Transform& t) {
  // The angle about Z is read from where the rotation sends the right axis.
  const Vector3 x = t.localRotation() * kRight;
  const float angle = std::atan2(x.y, x.x);
  const Vector3 s = t.localScale();
  Placement2D m(1.0f);
  // The columns hold the rotated axes times their scale, so a point is scaled first and then
  // rotated.
  m[0] = glm::vec3(std::cos(angle) * s.x, std::sin(angle) * s.x, 0.0f);
  m[1] = glm::vec3(-std::sin(angle) * s.y, std::cos(angle) * s.y, 0.0f);
  return m;
}

Rect ScreenBounds(const Placement2D& m, const Rect& r) {
  Vector2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  // All four corners are needed because rotation can make any of them the extreme one. A rotated
  // mask therefore clips to its upright bounding box.
  for (Vector2 c : {r.min(), Vector2(r.max().x, r.y), r.max(), Vector2(r.x, r.max().y)}) {
    const Vector2 p = Vector2(m * glm::vec3(c, 1.0f));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return Rect::MinMax(lo, hi);
}

Rect Intersect(const Rect& a, const Rect& b) {
  // Clamping hi to lo keeps the size from going negative: spans 0..50 and 80..100 give lo 80 and
  // hi 80, a width of zero.
  const Vector2 lo = glm::max(a.min(), b.min()), hi = glm::max(glm::min(a.max(), b.max()), lo);
  return Rect::MinMax(lo, hi);
}

void Visit(Object& object, const InterfaceElement& parent,
           const std::function<void(const InterfaceElement&)>& visit) {
  // Returning here leaves out the whole subtree, not just this object.
  if (!object.activeSelf()) return;
  if (auto* nested = object.GetComponent<Canvas>(); nested && !nested->enabled()) return;
  // An object without a RectTransform keeps its parent's placement and rectangle, so its children
  // still lay out correctly on screen.
  InterfaceElement e = parent;
  e.object = &object;
  if (auto* rt = object.GetComponent<RectTransform>()) {
    // Read from right to left: scale and rotate around the pivot, move the pivot to its place in
    // the parent, then apply the parent's transform.
    e.toScreen = parent.toScreen * Translate(rt->pivotInParent()) * RotateScale(object.transform());
    e.rect = rt->rect();
    e.pixelsPerUnit = glm::length(glm::vec2(e.toScreen[0]));
  }
  // The mask's clip also applies to the masked element itself, and nested masks narrow it further.
  if (object.GetComponent<RectMask2D>()) e.clip = Intersect(parent.clip, ScreenBounds(e.toScreen, e.rect));
  visit(e);
  const Transform& t = object.transform();
  for (int i = 0; i < t.childCount(); ++i) Visit(t.GetChild(i)->gameObject(), e, visit);
}

}  // namespace

void WalkInterface(World& world, const std::function<void(const InterfaceElement&)>& visit) {
  std::vector<Canvas*> roots;
  for (Canvas* c : world.Get<UiRegistry>().canvases.items())
    if (c->isRootCanvas() && c->gameObject().activeInHierarchy()) roots.push_back(c);
  // Being stable, the sort keeps canvases of equal order in their registry order.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  for (Canvas* c : roots) {
    InterfaceElement root;
    root.object = &c->gameObject();
    const float s = c->scaleFactor();
    // The canvas origin lands at the screen centre. With scale 0.5 on a 540 by 960 screen, (0, 0)
    // maps to (270, 480) and (540, 960) to the corner (540, 960).
    root.toScreen = Translate(screen * 0.5f) * Placement2D(glm::vec3(s, 0, 0), glm::vec3(0, s, 0), glm::vec3(0, 0, 1));
    root.rect = c->rect();
    root.clip = Rect{0, 0, screen.x, screen.y};
    root.pixelsPerUnit = s;
    visit(root);
    const Transform& t = c->transform();
    for (int i = 0; i < t.childCount(); ++i) Visit(t.GetChild(i)->gameObject(), root, visit);
  }
}

Vector2 ScreenToLocal(const InterfaceElement& e, Vector2 screen) {
  return Vector2(glm::inverse(e.toScreen) * glm::vec3(screen, 1.0f));
}

}  // namespace Engine
