#pragma once
// What one camera's picture is made of, gathered from the scene's components
// each frame and handed to the SceneRenderer. Plain data: no GL, no engine.

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include "platform/engine/EnumValues.h"

namespace Engine {

class GpuMesh;

/// One object to draw: a mesh, its world matrix and its colour material.
struct DrawItem {
  const GpuMesh* mesh = nullptr;
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f};   ///< alpha below 1 draws it see-through, after solid objects
  bool castShadows = true;
  bool lit = true;         ///< false: drawn in its flat colour (glows, markers)
};

/// What a camera clears its picture to before drawing.
enum class ClearMode { Sky = 0, SolidColor = 1, DepthOnly = 2, Nothing = 3 };
template <>
struct EnumValues<ClearMode> : EnumSpan<0, 3> {};

/// The sky: a vertical gradient that the fog fades into.
struct SkyStyle {
  glm::vec3 top{0.36f, 0.62f, 0.93f};
  glm::vec3 horizon{0.80f, 0.90f, 0.98f};
  glm::vec3 ground{0.70f, 0.78f, 0.82f};  ///< below the horizon
};

struct ViewDesc {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fovY = 60.0f;  ///< vertical, degrees
  float nearPlane = 0.3f, farPlane = 1000.0f;
  ClearMode clear = ClearMode::Sky;
  glm::vec4 clearColor{0.19f, 0.30f, 0.47f, 1.0f};  ///< for SolidColor
  SkyStyle sky;
  bool fog = true;
  float fogStart = 40.0f, fogEnd = 160.0f;  ///< eye distances, world units
};

/// The directional light. `direction` is where the light travels.
struct SunDesc {
  glm::vec3 direction = glm::normalize(glm::vec3(0.4f, -0.8f, 0.45f));
  glm::vec3 color{1.0f, 0.96f, 0.88f};
  float intensity = 0.6f;
  float ambient = 0.55f;         ///< strength of the sky's fill light
  bool shadows = true;
  float shadowStrength = 0.55f;  ///< 0: no darkening, 1: shadowed surfaces get ambient only
  float shadowDistance = 60.0f;  ///< shadows are drawn this far from the eye
};

struct SceneFrame {
  ViewDesc view;
  bool hasSun = false;
  SunDesc sun;
  std::vector<DrawItem> items;
};

}  // namespace Engine
