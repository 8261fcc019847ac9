#pragma once
// A scroll view: a viewport rectangle through which a larger content
// rectangle is dragged. Let go, the content glides on and slows down
// (inertia); pulled past an end it stretches with resistance and springs back
// (elastic ends). Every change of the content's position is announced once per
// frame through onValueChanged with the normalised position (0..1 per axis,
// 0 at the left and bottom ends).

#include "platform/engine/Behaviour.h"
#include "platform/engine/EnumValues.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Signal.h"
#include "platform/ui/Rect.h"

namespace Engine {

class RectTransform;

class ScrollRect : public Behaviour {
 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  Ref<RectTransform> content;   ///< the rectangle that moves
  Ref<RectTransform> viewport;  ///< the window onto it (its own rectangle when unset)
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;        ///< seconds the spring takes to bring an end back
  bool inertia = true;
  float decelerationRate = 0.135f;  ///< velocity kept after one second of gliding
  float scrollSensitivity = 60.0f;  ///< units the content moves per notch of the mouse wheel

  Signal<Vector2> onValueChanged;

  /// Content velocity in units per second.
  Vector2 velocity() const { return velocity_; }
  void setVelocity(Vector2 v) { velocity_ = v; }
  /// The normalised position (see the file comment).
  Vector2 normalizedPosition() const;
  bool dragging() const { return dragging_; }

  // Drag steps, called by the event system with screen positions in pixels.
  void BeginDrag(Vector2 screen);
  void Drag(Vector2 screen);
  void EndDrag();
  /// The mouse wheel turned over the view by `notches`; the content moves
  /// within its ends (a wheel on a sideways-only view scrolls it sideways).
  void Scroll(Vector2 notches);

  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  RectTransform* View() const;
  // Content and viewport bounds in the viewport's space.
  void Bounds(Rect& view, Rect& contentBounds) const;
  // How far the content must move to sit inside its ends, if `delta` were added.
  Vector2 Offset(Vector2 delta) const;
  Vector2 ScreenToView(Vector2 screen) const;
  void SetContentPosition(Vector2 p);

  Vector2 velocity_{0.0f};
  bool dragging_ = false;
  Vector2 dragStartPointer_{0.0f}, dragStartContent_{0.0f};
  Vector2 previousPosition_{0.0f};
  bool havePrevious_ = false;
};

template <>
struct EnumValues<ScrollRect::MovementType> : EnumSpan<0, 2> {};

}  // namespace Engine
