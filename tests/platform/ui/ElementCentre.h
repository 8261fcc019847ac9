#pragma once
// Where an interface element's centre is on the screen, as the pointer hits
// it: tests press buttons there as a player would.

#include <optional>

#include "platform/engine/Object.h"
#include "platform/engine/World.h"
#include "platform/ui/InterfaceWalk.h"

namespace Engine {

inline std::optional<Vector2> ElementCentre(World& world, const Object& element) {
  std::optional<Vector2> centre;
  WalkInterface(world, [&](const InterfaceElement& e) {
    if (e.object != &element) return;
    const glm::vec3 p = e.toScreen * glm::vec3(e.rect.center(), 1.0f);
    centre = Vector2(p.x, p.y);
  });
  return centre;
}

}  // namespace Engine
