#pragma once
// Angle and counter helpers.

namespace Kestrane {

class MathUtils {
 public:
  /// `angle` in degrees brought into 0..360 by whole turns; 0 and 360 are
  /// both returned unchanged (-30 → 330, 725 → 5, 360 → 360).
  static float Clamp360(float angle);
  /// `value` + `delta`, held at the int limits instead of overflowing
  /// (a level counter at the largest int stays there).
  static int SaturatingAdd(int value, int delta);
};

}  // namespace Kestrane
