#include "platform/motion/SplineRoute.h"

#include <vector>

#include "platform/engine/ContentChecks.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"

namespace Engine {

const SplinePath& SplineRoute::WorldPath() const {
  // Asked many times a frame: two stamps tell whether anything the curve depends on changed.
  const std::uint64_t placement = transform().worldStamp();
  if (placement != builtPlacement_ || points.stamp() != builtPoints_) {
    const Matrix4x4 m = transform().localToWorldMatrix();
    std::vector<glm::vec3> world;
    world.reserve(points.size());
    for (const Vector3& p : points) world.emplace_back(m * Vector4(p, 1.0f));
    path_ = SplinePath(world);
    builtPoints_ = points.stamp();
    builtPlacement_ = placement;
  }
  return path_;
}

STACKWAY_REGISTER_TYPE(SplineRoute, "Engine::SplineRoute") {
  type.Field("points", &SplineRoute::points);
}

namespace {
// A route of fewer than two points has no length: whatever follows it stands still.
const bool kRoutesChecked = ContentChecks::Register([](const CheckedFile& file) {
  file.ForEach<SplineRoute>([&](SplineRoute& r, const std::string& path) {
    if (r.points.size() < 2)
      file.Fault(path, "Engine::SplineRoute", "points",
                 "a route needs two points or more, this one has " + std::to_string(r.points.size()));
  });
});
}  // namespace

}  // namespace Engine
