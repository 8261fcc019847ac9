#pragma once

// Whether two Bullet transforms are the same within `tolerance`, in units for the origins and
// in rotation-matrix entries for the bases. Private to the physics layer.

#include <cmath>

#include <LinearMath/btTransform.h>

namespace Engine {

inline bool NearTransforms(const btTransform& a, const btTransform& b, btScalar tolerance) {
  const btVector3 d = a.getOrigin() - b.getOrigin();
  if (std::abs(d.x()) > tolerance || std::abs(d.y()) > tolerance || std::abs(d.z()) > tolerance) return false;
  for (int r = 0; r < 3; ++r) {
    const btVector3 e = a.getBasis()[r] - b.getBasis()[r];
    if (std::abs(e.x()) > tolerance || std::abs(e.y()) > tolerance || std::abs(e.z()) > tolerance) return false;
  }
  return true;
}

}  // namespace Engine
