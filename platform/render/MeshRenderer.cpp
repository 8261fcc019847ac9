/*
 * Keeps the world's RenderRegistry in step with which mesh renderers are enabled, adding this one
 * on enable and removing it on disable, and registers its four fields by name.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/render/RenderRegistry.h"

namespace Engine {

void MeshRenderer::OnEnable() { World::Require().Get<RenderRegistry>().meshes.Add(this); }
void MeshRenderer::OnDisable() { World::Require().Get<RenderRegistry>().meshes.Remove(this); }

STACKWAY_REGISTER_TYPE(MeshRenderer, "Engine::MeshRenderer") {
  type.Field("mesh", &MeshRenderer::mesh)
      .Field("color", &MeshRenderer::color)
      .Field("castShadows", &MeshRenderer::castShadows)
      .Field("lit", &MeshRenderer::lit);
}

}  // namespace Engine
