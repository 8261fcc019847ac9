#pragma once

#include "platform/engine/Math.h"

namespace Engine {

class Collider;

// Where a ray met a collider. `collider` is valid for the frame the query was made in.
struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point{0.0f};   // world space
  Vector3 normal{0.0f};  // surface normal at the point
  float distance = 0.0f; // from the ray's origin, units
};

}  // namespace Engine
