#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine {

// One live particle, as the renderer draws it: a camera-facing square of `size` units.
struct Particle {
  glm::vec3 position{0.0f};  // world space, or the system's local space (see simulationSpace)
  glm::vec3 velocity{0.0f};  // units per second
  glm::vec4 color{1.0f};     // linear RGBA, 0..1
  float size = 1.0f;         // units
  float age = 0.0f;          // seconds since emission
  float lifetime = 1.0f;     // seconds; the particle dies when age reaches it
};

}  // namespace Engine
