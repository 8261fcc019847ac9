#pragma once
// Routes pointer presses to the interface, right after input is sampled and
// before the per-frame rules. A press goes to the top-most element under it
// that takes pointer hits: the nearest button above that element is pressed,
// and the nearest scroll view above it may take the press over as a drag
// once the pointer has moved `dragThreshold` pixels. Letting go over the
// pressed button clicks it, unless a drag took the press. The mouse is one
// pointer (id -1); on a touch screen each finger is one (its finger id),
// and the mouse is then left alone, since the first finger also moves it.
// The mouse wheel scrolls the scroll view under the pointer.

#include <map>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/System.h"

namespace Engine {

class Button;
class Graphic;
class Object;
class ScrollRect;
class World;

class EventSystem : public System {
 public:
  explicit EventSystem(World& world) : world_(world) {}
  PhaseMask phases() const override { return PhaseBit(SystemPhase::SamplingInput); }
  int order() const override { return 0; }  // after input sampling
  void Run(SystemPhase phase) override;

  /// Whether the pointer `pointerId` (-1 the mouse, else a touch's finger id)
  /// is over an interface element that takes pointer hits. A finger that is
  /// not on the screen is over nothing.
  static bool IsPointerOverUI(int pointerId = -1);
  /// The top-most element taking pointer hits at a screen point (pixels from
  /// the bottom-left corner), or none.
  Object* Raycast(Vector2 screen);

  /// Pixels a press must move before a scroll view takes it as a drag.
  float dragThreshold = 10.0f;

 private:
  struct Press {
    Vector2 start{0.0f};
    Ref<Button> button;
    Ref<ScrollRect> scroll;
    bool dragging = false;
  };
  void Begin(int id, Vector2 at);
  void Move(Press& press, Vector2 at);
  void End(int id, Vector2 at, bool canceled);

  World& world_;
  std::map<int, Press> presses_;
};

}  // namespace Engine
