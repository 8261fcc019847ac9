/*
 * Moves a content rectangle behind a viewport by dragging, wheel, glide and spring-back.
 * BeginDrag, Drag and EndDrag follow the pointer and Scroll takes wheel notches, while LateUpdate
 * handles the motion between drags and reports changes. They share the content's anchored position
 * and a velocity per axis. Offset is the common rule for the limits: it tells how far the content
 * must move to lie within them again.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/ui/InterfaceWalk.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace Engine {
namespace {

// Stretch past an end: the further it is pulled, the less it follows.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  // The result grows with the pull but stays below the view size. A pull of 100 in a view of 1000
  // gives (1 - 1 / 1.055) * 1000, about 52.
  return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
         (overStretching < 0.0f ? -1.0f : 1.0f);
}

// The placement of an element in the space of one of its ancestors.
Vector2 ToAncestor(const RectTransform& r, const RectTransform& ancestor, Vector2 p) {
  // The loop climbs one parent at a time, and also ends at a parent that has no RectTransform.
  for (const RectTransform* t = &r; t && t != &ancestor;) {
    const Transform& tr = t->transform();
    const Vector3 s = tr.localScale();
    const Vector3 x = tr.localRotation() * kRight;
    const float a = std::atan2(x.y, x.x);
    // Scale, rotation and pivot offset must come in this order to match the placement used by the
    // interface walk.
    p = Vector2(p.x * s.x, p.y * s.y);
    p = Vector2(p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a));
    p += t->pivotInParent();
    Transform* parent = tr.parent();
    t = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
  }
  return p;
}

}  // namespace

RectTransform* ScrollRect::View() const {
  // Without a viewport the scroll view's own rectangle serves as the view.
  return viewport ? viewport.get() : GetComponent<RectTransform>();
}

void ScrollRect::Awake() {
  // The viewport clips what scrolls out of it.
  if (RectTransform* v = View(); v && !v->GetComponent<RectMask2D>()) v->gameObject().AddComponent<RectMask2D>();
}

void ScrollRect::Bounds(Rect& view, Rect& contentBounds) const {
  RectTransform* v = View();
  view = v ? v->rect() : Rect{};
  if (!content || !v) {
    // Equal rectangles make the limits and the normalized position come out as zero.
    contentBounds = view;
    return;
  }
  const Rect c = content->rect();
  Vector2 lo(1e30f), hi(-1e30f);
  // Corners are converted one by one because a scaled or rotated content has different bounds in
  // the view's space.
  for (Vector2 corner : {c.min(), Vector2(c.max().x, c.y), c.max(), Vector2(c.x, c.max().y)}) {
    const Vector2 p = ToAncestor(*content, *v, corner);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  contentBounds = Rect::MinMax(lo, hi);
}

Vector2 ScrollRect::Offset(Vector2 delta) const {
  Rect view, c;
  Bounds(view, c);
  Vector2 offset(0.0f);
  if (movementType == MovementType::Unrestricted) return offset;
  // The delta lets callers test a move before making it; the content itself is not changed here.
  Vector2 lo = c.min() + delta, hi = c.max() + delta;
  const Vector2 pivot = content ? content->pivot() : Vector2(0.5f);
  for (int axis = 0; axis < 2; ++axis) {
    if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
    // A content shorter than the view rests where its pivot puts it.
    const float excess = view.size()[axis] - (hi[axis] - lo[axis]);
    // The bounds are widened to the view's size, so one position counts as in place. Content 60
    // tall in a view of 100 has an excess of 40; with pivot 1 it all goes below, and the content
    // rests at the top.
    if (excess > 0.0f) {
      lo[axis] -= excess * pivot[axis];
      hi[axis] += excess * (1.0f - pivot[axis]);
    }
    // With the view at 0..100 and the content at 10..210, a gap of 10 shows at the low end and the
    // offset is -10. The content is at least as long as the view by now, so checking one end after
    // the other is enough.
    if (lo[axis] > view.min()[axis]) offset[axis] = view.min()[axis] - lo[axis];
    else if (hi[axis] < view.max()[axis]) offset[axis] = view.max()[axis] - hi[axis];
  }
  return offset;
}

Vector2 ScrollRect::ScreenToView(Vector2 screen) const {
  // The raw screen point is returned if there is no view or the walk does not meet it, for example
  // while it is inactive.
  Vector2 local = screen;
  RectTransform* v = View();
  if (!v) return local;
  WalkInterface(World::Require(), [&](const InterfaceElement& e) {
    if (e.object == &v->gameObject()) local = ScreenToLocal(e, screen);
  });
  return local;
}

void ScrollRect::SetContentPosition(Vector2 p) {
  if (!content) return;
  Vector2 current = content->anchoredPosition();
  // A locked axis keeps its current value, whatever the caller worked out for it.
  if (!horizontal) p.x = current.x;
  if (!vertical) p.y = current.y;
  content->setAnchoredPosition(p);
}

Vector2 ScrollRect::normalizedPosition() const {
  Rect view, c;
  Bounds(view, c);
  Vector2 n(0.0f);
  for (int axis = 0; axis < 2; ++axis) {
    const float range = c.size()[axis] - view.size()[axis];
    // The value is 0 with the low edges together and 1 with the high edges together. A view of
    // 0..100 over content at -50..250 gives 50 / 200 = 0.25. When the sizes are nearly equal the
    // axis stays 0, which avoids dividing by almost nothing.
    if (std::abs(range) > 1e-4f) n[axis] = (view.min()[axis] - c.min()[axis]) / range;
  }
  return n;
}

void ScrollRect::BeginDrag(Vector2 screen) {
  if (!content || !isActiveAndEnabled()) return;
  dragging_ = true;
  // Grabbing the content stops a glide that is still running.
  velocity_ = Vector2(0.0f);
  dragStartPointer_ = ScreenToView(screen);
  dragStartContent_ = content->anchoredPosition();
}

void ScrollRect::Drag(Vector2 screen) {
  if (!dragging_ || !content) return;
  const Vector2 pointerDelta = ScreenToView(screen) - dragStartPointer_;
  // The position is worked out from the start of the drag, not from the last frame, so the stretch
  // applied below does not build up.
  Vector2 position = dragStartContent_ + pointerDelta;
  // Pulled past an end: the part beyond it is replaced by its stretched
  // length (elastic), or the content stops at the end (clamped).
  const Vector2 over = Offset(position - content->anchoredPosition());
  Rect view, c;
  Bounds(view, c);
  for (int axis = 0; axis < 2; ++axis) {
    if (over[axis] == 0.0f) continue;
    // For a view of 1000 and an offset of -100, this adds -100 + 52 = -48, which leaves the
    // content about 52 past its end instead of 100.
    if (movementType == MovementType::Elastic)
      position[axis] += over[axis] - RubberDelta(over[axis], view.size()[axis]);
    else if (movementType == MovementType::Clamped)
      position[axis] += over[axis];
  }
  SetContentPosition(position);
}

// The velocity is kept, so LateUpdate can carry on with a glide.
void ScrollRect::EndDrag() { dragging_ = false; }

void ScrollRect::Scroll(Vector2 notches) {
  if (!content || !isActiveAndEnabled() || dragging_) return;
  // Turning the wheel away from the player shows what lies above: the content moves down.
  Vector2 delta(notches.x, -notches.y);
  // A view that scrolls just sideways takes a mainly vertical wheel turn as horizontal: notches
  // (0, 1) become a delta of (1, 0).
  if (horizontal && !vertical && std::abs(delta.y) > std::abs(delta.x)) delta = Vector2(-delta.y, 0.0f);
  const Vector2 current = content->anchoredPosition();
  Vector2 position = current + delta * scrollSensitivity;
  // The wheel stops at the ends even in elastic mode, without a stretch.
  if (movementType != MovementType::Unrestricted) position += Offset(position - current);
  // Otherwise an earlier glide would go on after the wheel step.
  velocity_ = Vector2(0.0f);
  SetContentPosition(position);
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  // A view that is enabled again starts at rest and not in the middle of a drag or glide.
  velocity_ = Vector2(0.0f);
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  // Unscaled time keeps the glide and spring-back independent of the game's time scale.
  const float dt = Time::unscaledDeltaTime();
  const Vector2 position = content->anchoredPosition();
  if (!dragging_ && dt > 0.0f) {
    const Vector2 offset = Offset(Vector2(0.0f));
    Vector2 p = position;
    for (int axis = 0; axis < 2; ++axis) {
      // The spring goes before inertia on an axis that is past its end; the other axis may still
      // glide.
      if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
        float v = velocity_[axis];
        p[axis] = SmoothDamp(p[axis], p[axis] + offset[axis], v, elasticity, dt);
        if (std::abs(v) < 1.0f) v = 0.0f;
        velocity_[axis] = v;
      } else if (inertia) {
        // The rate is the share of speed left after one second, whatever the frame rate: at 0.25,
        // half the speed is left after half a second.
        velocity_[axis] *= std::pow(decelerationRate, dt);
        // Below one unit per second the axis stops, since the decay alone would not reach zero.
        if (std::abs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
        p[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0.0f;
      }
    }
    // The glide is cut back to the end, measured from the position the content still has.
    if (movementType == MovementType::Clamped) p += Offset(p - position);
    if (p != position) SetContentPosition(p);
  }
  const Vector2 now = content->anchoredPosition();
  if (dragging_ && inertia && dt > 0.0f && havePrevious_) {
    const Vector2 newVelocity = (now - previousPosition_) / dt;
    // The drag speed is smoothed so that one uneven frame does not decide the glide: a frame of
    // 0.02 seconds moves the velocity 20 percent towards the new value, and frames of 0.1 seconds
    // or longer replace it.
    velocity_ = glm::mix(velocity_, newVelocity, std::min(dt * 10.0f, 1.0f));
  }
  // The first frame has nothing to compare with and emits nothing. Afterwards a move is reported
  // whether it came from a drag, the wheel, a glide or other code.
  if (havePrevious_ && now != previousPosition_) onValueChanged.Emit(normalizedPosition());
  previousPosition_ = now;
  havePrevious_ = true;
}

STACKWAY_REGISTER_TYPE(ScrollRect, "Engine::ScrollRect") {
  type.Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("elasticity", &ScrollRect::elasticity)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
}

}  // namespace Engine
