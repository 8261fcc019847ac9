/*
 * Turns a camera's settings into the view the renderer draws, picks the main camera and projects
 * world points onto the screen. A camera is listed in the current world's RenderRegistry from
 * OnEnable to OnDisable, and main() searches that same list. WorldToScreenPoint goes through
 * View(), so it projects with the clamped values and not the raw fields.
 */
#include "platform/render/Camera.h"

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/render/Projection.h"
#include "platform/render/RenderRegistry.h"

namespace Engine {
namespace {

glm::vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

}  // namespace

Camera* Camera::main() {
  // Current() may give null where Require() is used elsewhere here, so asking for the main camera
  // works without a world.
  World* world = World::Current();
  if (!world) return nullptr;
  const auto& cameras = world->Get<RenderRegistry>().cameras.items();
  for (Camera* c : cameras)
    if (c->CompareTag("MainCamera")) return c;
  return cameras.empty() ? nullptr : cameras.front();
}

ViewDesc Camera::View() const {
  ViewDesc v;
  v.position = transform().position();
  v.rotation = transform().rotation();
  v.fovY = std::clamp(fieldOfView, 1.0f, 179.0f);
  v.nearPlane = std::max(nearClipPlane, 0.001f);
  // Measured from the near plane already clamped, so a far value below it is pushed out: near 5
  // with far 2 gives 5.01.
  v.farPlane = std::max(farClipPlane, v.nearPlane + 0.01f);
  v.clear = clearFlags;
  v.clearColor = {backgroundColor.r, backgroundColor.g, backgroundColor.b, backgroundColor.a};
  v.sky = {Rgb(skyTop), Rgb(skyHorizon), Rgb(skyGround)};
  v.fog = fog;
  v.fogStart = fogStart;
  v.fogEnd = fogEnd;
  return v;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const glm::ivec2 size = World::Require().Get<RenderRegistry>().screenSize;
  return WorldToScreen(ViewProjectionMatrix(View(), size), world, size);
}

void Camera::OnEnable() { World::Require().Get<RenderRegistry>().cameras.Add(this); }
void Camera::OnDisable() { World::Require().Get<RenderRegistry>().cameras.Remove(this); }

STACKWAY_REGISTER_TYPE(Camera, "Engine::Camera") {
  type.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("depth", &Camera::depth)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("skyTop", &Camera::skyTop)
      .Field("skyHorizon", &Camera::skyHorizon)
      .Field("skyGround", &Camera::skyGround)
      .Field("fog", &Camera::fog)
      .Field("fogStart", &Camera::fogStart)
      .Field("fogEnd", &Camera::fogEnd);
}

}  // namespace Engine
