/*
 * Builds the matrices that take a world point to clip space and, in WorldToScreen, on to pixels:
 * translate by the eye, undo its rotation, mirror Z, project, then divide by w.
 */
#include "platform/render/Projection.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

glm::mat4 ViewMatrix(glm::vec3 position, glm::quat rotation) {
  // The conjugate is the inverse only for a unit quaternion, hence the normalize first.
  const glm::mat4 inverseRotation = glm::mat4_cast(glm::conjugate(glm::normalize(rotation)));
  const glm::mat4 mirrorZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
  return mirrorZ * inverseRotation * glm::translate(glm::mat4(1.0f), -position);
}

glm::mat4 PerspectiveMatrix(float fovY, float aspect, float nearPlane, float farPlane) {
  return glm::perspective(glm::radians(fovY), aspect, nearPlane, farPlane);
}

glm::vec3 WorldToScreen(const glm::mat4& viewProjection, glm::vec3 world, glm::ivec2 size) {
  const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
  const glm::vec3 ndc = glm::vec3(clip) / clip.w;
  // On a 540 by 960 target ndc (0, 0) gives (270, 480); clip.w is passed on undivided as the
  // distance along the view axis.
  return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(size.x),
          (ndc.y * 0.5f + 0.5f) * static_cast<float>(size.y), clip.w};
}

glm::mat4 ViewProjectionMatrix(const ViewDesc& view, glm::ivec2 size) {
  const float aspect = size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 1.0f;
  return PerspectiveMatrix(view.fovY, aspect, view.nearPlane, view.farPlane) *
         ViewMatrix(view.position, view.rotation);
}

}  // namespace Engine
