/*
 * Scales an element down on every LateUpdate so that it fits its parent's rectangle with the
 * margin free.
 */
#include "platform/ui/PanelFit.h"

#include <algorithm>

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

void PanelFit::LateUpdate() {
  auto* rect = GetComponent<RectTransform>();
  if (!rect) return;
  const Rect own = rect->rect();
  const Rect room = rect->parentRect();
  if (own.width <= 0 || own.height <= 0) return;
  // A 900 by 1150 card in a 1920 by 1080 room with margin 40 gets 1000 / 1150, about 0.87.
  const float scale = std::min({1.0f, (room.width - 2 * margin) / own.width, (room.height - 2 * margin) / own.height});
  const float s = std::max(scale, 0.05f);
  transform().setLocalScale(Vector3(s, s, 1.0f));
}

STACKWAY_REGISTER_TYPE(PanelFit, "Engine::PanelFit") { type.Field("margin", &PanelFit::margin); }

}  // namespace Engine
