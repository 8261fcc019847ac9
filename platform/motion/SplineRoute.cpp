#include "platform/motion/SplineRoute.h"

#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"

namespace Engine {

const SplinePath& SplineRoute::WorldPath() const {
  const Matrix4x4 m = transform().localToWorldMatrix();
  if (m != builtMatrix_ || points != builtPoints_) {
    std::vector<glm::vec3> world;
    world.reserve(points.size());
    for (const Vector3& p : points) world.emplace_back(m * Vector4(p, 1.0f));
    path_ = SplinePath(world);
    builtPoints_ = points;
    builtMatrix_ = m;
  }
  return path_;
}

STACKWAY_REGISTER_TYPE(SplineRoute, "Engine::SplineRoute") {
  type.Field("points", &SplineRoute::points);
}

}  // namespace Engine
