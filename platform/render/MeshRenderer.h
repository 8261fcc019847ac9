#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/render/PrimitiveKind.h"

namespace Engine {

/// Draws one of the built-in shapes (see PrimitiveKind for their sizes) at its
/// object's transform, in a plain colour lit by the sun.
class MeshRenderer : public Behaviour {
 public:
  PrimitiveKind mesh = PrimitiveKind::Box;
  Color color = Color::White();  ///< alpha below 1 draws it see-through
  bool castShadows = true;
  bool lit = true;               ///< false: flat colour, unaffected by light (glows, markers)

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Engine
