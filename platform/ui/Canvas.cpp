/*
 * Sizes a canvas in reference units and lists it in the world's UiRegistry while enabled. The
 * width always maps to referenceWidth, so the height in units varies with the screen's shape.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/InterfacePainter.h"
#include "platform/ui/UiRegistry.h"

namespace Engine {

int Canvas::pixelWidth() const { return Screen::width(); }
int Canvas::pixelHeight() const { return Screen::height(); }

float Canvas::scaleFactor() const {
  // 1080 pixels at a referenceWidth of 720 give 1.5. Both lower bounds keep the result above zero,
  // because rect divides by it.
  return static_cast<float>(std::max(pixelWidth(), 1)) / std::max(referenceWidth, 1.0f);
}

Rect Canvas::rect() const {
  const float s = scaleFactor();
  const float w = static_cast<float>(pixelWidth()) / s, h = static_cast<float>(pixelHeight()) / s;
  // Centred on the origin: 1080 x 1920 pixels at scale 1.5 give 720 x 1280 units starting at
  // (-360, -640).
  return {-w * 0.5f, -h * 0.5f, w, h};
}

bool Canvas::isRootCanvas() const {
  // Starts at the parent, so the canvas does not find itself; a canvas on any ancestor makes it
  // nested.
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::OnEnable() {
  World& world = World::Require();
  world.Get<UiRegistry>().canvases.Add(this);
  // The first canvas brings the systems that route presses and paint (input
  // first: presses are routed after it samples).
  world.Get<InputSystem>();
  world.Get<EventSystem>();
  world.Get<FocusNavigator>();
  world.Get<InterfacePainter>();
}
// Takes out the pointer OnEnable added; the systems fetched there are left alone.
void Canvas::OnDisable() { World::Require().Get<UiRegistry>().canvases.Remove(this); }

STACKWAY_REGISTER_TYPE(Canvas, "Engine::Canvas") {
  type.Field("referenceWidth", &Canvas::referenceWidth)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("claimsPresses", &Canvas::claimsPresses);
}

}  // namespace Engine
