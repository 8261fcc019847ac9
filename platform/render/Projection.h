#pragma once
// Camera maths in one place. The world is left-handed (+Z forward) while
// OpenGL's clip space expects a camera looking down -Z; the view matrices here
// mirror Z once, at the view, so everything else stays plain world maths. The
// mirror also turns outward-wound triangles clockwise on screen, which is why
// the renderer culls with clockwise front faces.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/SceneFrame.h"

namespace Engine {

/// World to GL eye space for an eye at `position` looking along rotation * +Z.
glm::mat4 ViewMatrix(glm::vec3 position, glm::quat rotation);
/// Perspective projection; `fovY` is the vertical field of view in degrees.
glm::mat4 PerspectiveMatrix(float fovY, float aspect, float nearPlane, float farPlane);
/// The view-projection matrix of `view` on a target of `size` pixels: what the
/// scene renderer draws with and what cameras project points with.
glm::mat4 ViewProjectionMatrix(const ViewDesc& view, glm::ivec2 size);
/// Where a world point lands on a target of `size` pixels, origin bottom-left;
/// z is the eye distance (negative behind the eye).
glm::vec3 WorldToScreen(const glm::mat4& viewProjection, glm::vec3 world, glm::ivec2 size);

}  // namespace Engine
