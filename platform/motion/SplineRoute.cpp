#include "platform/motion/SplineRoute.h"

#include <cstring>

#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"

namespace Engine {

const SplinePath& SplineRoute::WorldPath() const {
  const std::uint64_t stamp = transform().worldStamp();
  // Asked many times a frame: the points are compared as bytes, which is all a change needs.
  const bool samePoints = points.size() == builtPoints_.size() &&
                          (points.empty() || std::memcmp(points.data(), builtPoints_.data(), points.size() * sizeof(Vector3)) == 0);
  if (stamp != builtStamp_ || !samePoints) {
    const Matrix4x4 m = transform().localToWorldMatrix();
    std::vector<glm::vec3> world;
    world.reserve(points.size());
    for (const Vector3& p : points) world.emplace_back(m * Vector4(p, 1.0f));
    path_ = SplinePath(world);
    builtPoints_ = points;
    builtStamp_ = stamp;
  }
  return path_;
}

STACKWAY_REGISTER_TYPE(SplineRoute, "Engine::SplineRoute") {
  type.Field("points", &SplineRoute::points);
}

}  // namespace Engine
