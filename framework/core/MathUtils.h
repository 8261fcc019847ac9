#pragma once
// Angle helpers.

namespace Kestrane {

class MathUtils {
 public:
  /// `angle` in degrees brought into 0..360 by whole turns; 0 and 360 are
  /// both returned unchanged (-30 → 330, 725 → 5, 360 → 360).
  static float Clamp360(float angle);
};

}  // namespace Kestrane
