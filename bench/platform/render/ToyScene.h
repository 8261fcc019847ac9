#pragma once
// A small toy town of about 500 objects along a winding road: the scene the
// renderer's benchmark times and the capture tool draws to judge the look.

#include <array>
#include <memory>

#include "platform/render/GpuMesh.h"
#include "platform/render/PrimitiveKind.h"
#include "platform/render/SceneFrame.h"

namespace Engine::Bench {

struct ToyMeshes {
  std::array<std::unique_ptr<GpuMesh>, kPrimitiveKindCount> primitives;
  std::unique_ptr<GpuMesh> road;
};

/// Uploads the meshes the toy scene uses (needs a current GL context).
ToyMeshes UploadToyMeshes();

/// The scene with `objectCount` objects besides the ground and the road,
/// seen from a chase camera at `cameraT` (0..1 along the road).
SceneFrame BuildToyScene(const ToyMeshes& meshes, int objectCount, float cameraT);

}  // namespace Engine::Bench
