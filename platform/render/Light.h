#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

namespace Engine {

/// The sun: a directional light shining along its object's +Z, with shadows.
/// The first enabled light lights the scene; others are ignored.
class Light : public Behaviour {
 public:
  Color color{1.0f, 0.96f, 0.88f, 1.0f};
  float intensity = 0.6f;      ///< direct light on a surface facing the sun, 0..2
  float ambient = 0.55f;        ///< fill light from the sky, 0..2
  bool shadows = true;
  float shadowStrength = 0.55f; ///< 0: shadows invisible, 1: shadowed surfaces get fill light only
  float shadowDistance = 60.0f; ///< shadows are drawn this far from the camera, world units

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Engine
