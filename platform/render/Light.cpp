/*
 * Lists a light in the current world's RenderRegistry from OnEnable to OnDisable and registers its
 * settings by name; enabling a light already listed adds no second entry.
 */
#include "platform/render/Light.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/render/RenderRegistry.h"

namespace Engine {

void Light::OnEnable() { World::Require().Get<RenderRegistry>().lights.Add(this); }
void Light::OnDisable() { World::Require().Get<RenderRegistry>().lights.Remove(this); }

STACKWAY_REGISTER_TYPE(Light, "Engine::Light") {
  type.Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("ambient", &Light::ambient)
      .Field("shadows", &Light::shadows)
      .Field("shadowStrength", &Light::shadowStrength)
      .Field("shadowDistance", &Light::shadowDistance);
}

}  // namespace Engine
