#include "platform/motion/EulerTurns.h"

#include <cstring>

namespace Engine {

bool EulerTurns::Axis::Update(float d, Vector3 axis) {
  if (known && std::memcmp(&degrees, &d, sizeof d) == 0) return false;
  turn = AxisTurn(d, axis);
  degrees = d;
  known = true;
  return true;
}

Quaternion EulerTurns::operator()(Vector3 degrees) {
  // Every axis is brought up to date before the product is taken: no short-circuit.
  const bool y = y_.Update(degrees.y, kUp);
  const bool x = x_.Update(degrees.x, kRight);
  const bool z = z_.Update(degrees.z, kForward);
  if (x || y || z) rotation_ = y_.turn * x_.turn * z_.turn;
  return rotation_;
}

}  // namespace Engine
