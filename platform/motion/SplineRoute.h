#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/motion/RoutePoints.h"
#include "platform/motion/SplinePath.h"

namespace Engine {

// A road through control points, in the local space of its object: the smooth curve that
// spline followers ride on at constant speed. Moving the route's object moves the road.
class SplineRoute : public Component {
 public:
  // Control points, local to this object; the curve passes through each in order.
  RoutePoints points;

  // The curve in world space, rebuilt when the points or the object's placement change.
  const SplinePath& WorldPath() const;
  // Arc length in world units.
  float Length() const { return WorldPath().Length(); }

 private:
  mutable SplinePath path_;
  // What the curve was built from: the points' and the transform's stamps then.
  mutable std::uint64_t builtPoints_ = 0;
  mutable std::uint64_t builtPlacement_ = 0;
};

}  // namespace Engine
