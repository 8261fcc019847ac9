#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/motion/SplinePath.h"

namespace Engine {

// A road through control points, in the local space of its object: the smooth curve that
// spline followers ride on at constant speed. Moving the route's object moves the road.
class SplineRoute : public Component {
 public:
  // Control points, local to this object; the curve passes through each in order.
  std::vector<Vector3> points;

  // The curve in world space, rebuilt when the points or the object's placement change.
  const SplinePath& WorldPath() const;
  // Arc length in world units.
  float Length() const { return WorldPath().Length(); }

 private:
  mutable SplinePath path_;
  mutable std::vector<Vector3> builtPoints_;
  mutable std::uint64_t builtStamp_ = 0;  // of the transform, when the curve was built
};

}  // namespace Engine
