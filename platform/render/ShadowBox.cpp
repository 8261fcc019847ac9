/*
 * Fits an orthographic box, looking along the sun's direction, around a sphere that holds the
 * shadowed part of the view. Follow works out the sphere's centre in the light's frame and returns
 * the stored box while that centre stays within the margin of the last one. Otherwise it builds a
 * new box and remembers what it was made for.
 */
#include "platform/render/ShadowBox.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Projection.h"

namespace Engine {
namespace {

// Casters this far behind the shadowed sphere still throw shadows into it.
constexpr float kCasterReach = 80.0f;

// A sphere around the part of the view that gets shadows; its light-space
// box stays the same size as the camera turns.
float ShadowRadius(const SceneFrame& frame) {
  const float reach = std::min(frame.sun.shadowDistance, frame.view.farPlane);
  const float tanHalf = std::tan(glm::radians(frame.view.fovY) * 0.5f);
  const float halfDiagonal = reach * tanHalf * 1.6f;
  // The sphere is centred half the reach ahead of the camera, so this is the distance to a far
  // corner: reach 100 and fovY 60 give sqrt(50² + 92.4²), about 105.
  return std::sqrt(0.25f * reach * reach + halfDiagonal * halfDiagonal);
}

}  // namespace

const ShadowBox& ShadowBoxFollower::Follow(const SceneFrame& frame) {
  const ViewDesc& view = frame.view;
  const float reach = std::min(frame.sun.shadowDistance, view.farPlane);
  const float radius = ShadowRadius(frame);
  const float texel = 2.0f * radius / static_cast<float>(baseTexels_);
  const float margin = texel * static_cast<float>(marginTexels_);

  const glm::vec3 dir = glm::normalize(frame.sun.direction);
  // With the sun almost vertical, the Y axis would be nearly parallel to the view direction and
  // leave the rotation undefined.
  const glm::vec3 upHint = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::quat rotation = glm::quatLookAtLH(dir, upHint);
  const glm::mat4 lightView0 = ViewMatrix(glm::vec3(0.0f), rotation);
  const glm::vec3 forward = view.rotation * glm::vec3(0, 0, 1);
  glm::vec3 wanted(lightView0 * glm::vec4(view.position + forward * (reach * 0.5f), 1.0f));
  wanted.x = std::floor(wanted.x / texel) * texel;
  wanted.y = std::floor(wanted.y / texel) * texel;

  const glm::vec3 drift = glm::abs(wanted - centre_);
  // The starting radius of -1 matches no real radius, so the first call builds a box.
  if (rotation == rotation_ && radius == radius_ && drift.x <= margin && drift.y <= margin && drift.z <= margin)
    return box_;
  rotation_ = rotation;
  radius_ = radius;
  centre_ = wanted;

  const glm::vec3 centre(glm::inverse(lightView0) * glm::vec4(wanted, 1.0f));
  const float half = radius + margin;
  const float depthReach = radius + kCasterReach + margin;
  const float depth = depthReach + half - 0.1f;
  const glm::mat4 lightView = ViewMatrix(centre - dir * depthReach, rotation);
  const glm::mat4 projection = glm::ortho(-half, half, -half, half, 0.1f, depthReach + half);
  box_.viewProjection = projection * lightView;
  box_.texels = texels();
  box_.texel = texel;
  // Dividing by the box's depth turns a world distance into map depth: radius 100 gives 279.9 /
  // 1024, about 0.27 units, for any margin.
  box_.bias = (radius + kCasterReach + radius - 0.1f) / (1024.0f * depth);
  return box_;
}

}  // namespace Engine
