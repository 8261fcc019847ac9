#include "platform/render/MeshRenderer.h"

#include "platform/engine/ContentChecks.h"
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

namespace {
// A shape number the renderer does not know draws nothing.
const bool kMeshesChecked = ContentChecks::Register([](const CheckedFile& file) {
  file.ForEach<MeshRenderer>([&](MeshRenderer& m, const std::string& path) {
    const int kind = static_cast<int>(m.mesh);
    if (kind < 0 || kind >= kPrimitiveKindCount)
      file.Fault(path, "Engine::MeshRenderer", "mesh",
                 "unknown mesh kind " + std::to_string(kind) + " (the kinds are 0 to " +
                     std::to_string(kPrimitiveKindCount - 1) + ", PrimitiveKind.h)");
  });
});
}  // namespace

}  // namespace Engine
