/*
 * Turns sampled mouse or touch input into button presses, clicks and scroll drags. Run sends each
 * pointer to Begin, Move and End, which share one Press record per pointer id in presses_: Begin
 * makes it, Move updates it, End removes it. Raycast finds the top element at a point, and
 * InParents climbs from there to the button, scroll view or canvas that answers for it. Begin has
 * to come first, since a pointer without a record is ignored by the later steps.
 */
#include "platform/ui/EventSystem.h"

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InterfaceWalk.h"
#include "platform/ui/ScrollRect.h"

namespace Engine {
namespace {

constexpr int kMousePointer = -1;

// Nearest enabled T on `o` itself or an ancestor. A disabled one is passed over and the climb goes
// on; a null `o`, as from a Raycast that hit nothing, gives null.
template <class T>
T* InParents(Object* o) {
  for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<T>(); c && c->isActiveAndEnabled()) return c;
  return nullptr;
}

}  // namespace

Object* EventSystem::Raycast(Vector2 screen) {
  Object* hit = nullptr;
  WalkInterface(world_, [&](const InterfaceElement& e) {
    if (!e.clip.Contains(screen)) return;
    for (const auto& c : e.object->components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      // Only the first graphic on the object that is enabled and takes hits is tested; the break
      // below then ends the search of this object.
      if (!g || !g->enabled() || !g->raycastTarget()) continue;
      if (e.rect.Contains(ScreenToLocal(e, screen))) hit = e.object;  // later ones lie on top
      break;
    }
  });
  return hit;
}

bool EventSystem::IsPointerOverUI(int pointerId) {
  World& world = World::Require();
  const InputState& input = world.Get<InputSystem>().state();
  Vector2 at = input.mousePosition();
  if (pointerId != kMousePointer) {
    bool found = false;
    for (int i = 0; i < input.touchCount(); ++i)
      if (input.GetTouch(i).fingerId == pointerId) {
        at = input.GetTouch(i).position;
        found = true;
      }
    if (!found) return false;
  }
  return world.Get<EventSystem>().Raycast(at) != nullptr;
}

void EventSystem::Begin(int id, Vector2 at) {
  Object* hit = Raycast(at);
  // The primary pointer is the mouse, or the first finger (which also holds mouse button 0).
  InputState& input = world_.Get<InputSystem>().state();
  const bool primary = id == kMousePointer || (input.touchCount() > 0 && input.GetTouch(0).fingerId == id);
  if (Canvas* canvas = InParents<Canvas>(hit); canvas && canvas->claimsPresses && primary) input.ClaimPrimaryPointer();
  Press press;
  press.start = at;
  // A greyed-out button still ends the climb: the press gets no button, and one further up is not
  // tried.
  if (Button* b = InParents<Button>(hit); b && b->interactable()) {
    press.button = b;
    b->setPressed(true);
  }
  press.scroll = InParents<ScrollRect>(hit);
  presses_[id] = press;
}

void EventSystem::Move(Press& press, Vector2 at) {
  if (!press.dragging && press.scroll && glm::distance(at, press.start) >= dragThreshold) {
    // The press becomes a drag: the button under it will not be clicked.
    press.dragging = true;
    if (press.button) press.button->setPressed(false);
    press.button = nullptr;
    // The drag starts from the press point, not from `at`, so the view is also given the pixels
    // moved before the threshold was reached.
    press.scroll->BeginDrag(press.start);
  }
  if (press.dragging && press.scroll) press.scroll->Drag(at);
  if (press.button) {
    Button* over = InParents<Button>(Raycast(at));
    press.button->setPressed(over == press.button.get());
  }
}

void EventSystem::End(int id, Vector2 at, bool canceled) {
  auto it = presses_.find(id);
  if (it == presses_.end()) return;
  Press press = it->second;
  // Erased before Click runs, so a handler never meets a record of a finished press; the copy
  // keeps Move and the lines below valid.
  presses_.erase(it);
  // A last Move applies the release point: with a threshold of 10, a press over a scroll view let
  // go 12 pixels away becomes a drag, not a click.
  Move(press, at);
  if (press.dragging && press.scroll) press.scroll->EndDrag();
  if (!press.button) return;
  press.button->setPressed(false);
  if (!canceled && InParents<Button>(Raycast(at)) == press.button.get()) press.button->Click();
}

void EventSystem::Run(SystemPhase) {
  const InputState& input = world_.Get<InputSystem>().state();
  if (input.touchCount() > 0) {
    for (int i = 0; i < input.touchCount(); ++i) {
      const Touch& t = input.GetTouch(i);
      switch (t.phase) {
        case TouchPhase::Began: Begin(t.fingerId, t.position); break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
          if (auto p = presses_.find(t.fingerId); p != presses_.end()) Move(p->second, t.position);
          break;
        case TouchPhase::Ended: End(t.fingerId, t.position, false); break;
        case TouchPhase::Canceled: End(t.fingerId, t.position, true); break;
      }
    }
    return;
  }
  const Vector2 at = input.mousePosition();
  if (input.mouseScrollDelta() != Vector2(0.0f))
    if (ScrollRect* view = InParents<ScrollRect>(Raycast(at))) view->Scroll(input.mouseScrollDelta());
  if (input.GetMouseButtonDown(0)) Begin(kMousePointer, at);
  else if (input.GetMouseButtonUp(0)) End(kMousePointer, at, false);
  else if (auto p = presses_.find(kMousePointer); p != presses_.end()) Move(p->second, at);
}

}  // namespace Engine
