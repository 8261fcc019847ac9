#pragma once

#include "platform/engine/Math.h"

namespace Engine {

// Euler(degrees) for a caller whose angles mostly stay as they were from one call to the
// next, as a car's pitch and roll on its road or a fixed offset: the turn about an axis is
// worked out again only when that angle changed, and the whole rotation only when one did.
// Angles are compared as bits (-0 and 0 are equal numbers but need not give equal turns),
// so every result is Euler's to the bit.
class EulerTurns {
 public:
  Quaternion operator()(Vector3 degrees);

 private:
  // The turn about one axis at the angle it was last asked for.
  struct Axis {
    bool known = false;
    float degrees = 0.0f;
    Quaternion turn{1.0f, 0.0f, 0.0f, 0.0f};
    // True when `d` differs from the angle the turn was last worked out for.
    bool Update(float d, Vector3 axis);
  };
  Axis x_, y_, z_;
  Quaternion rotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Engine
